/*
 * Defines the shared static values and a reset that repeats their initialisers.
 */
#include "core/CustomVar.h"

bool CustomVar::fromMenu = false;
int CustomVar::selectedApp = 0;
int CustomVar::indexCharaScan = 0;

void CustomVar::reset() {
  fromMenu = false;
  selectedApp = 0;
  indexCharaScan = 0;
}
