// Drawings that several styles share: pictograms for buttons, tools, lost objects, bags,
// planes and clouds. Each draws into a box given in the caller's coordinates.
#pragma once

#include "Draw.h"

#include <string>

namespace assetgen {

// Pictogram names are checked: an unknown one throws std::invalid_argument.
void pictogram(cairo_t* cr, const std::string& name, double cx, double cy, double size, Rgba ink);
bool knownPictogram(const std::string& name);

// Cleaning tools ("mop", "sponge", "brush", "cloth", "bottle", "vacuum", "tissue").
void drawTool(cairo_t* cr, const std::string& kind, double x, double y, double w, double h);

// Lost-and-found objects, forbidden items and the gate's answer pictures.
void drawObject(cairo_t* cr, const std::string& kind, const std::string& colourName, double x, double y, double w,
                double h);
bool knownObject(const std::string& kind);

// A suitcase; n selects one of nine designs (colour, shape, pattern).
void drawBag(cairo_t* cr, int n, double x, double y, double w, double h);

// An aeroplane seen from the side; facing +1 right, -1 left.
void drawPlaneSide(cairo_t* cr, double x, double y, double w, double h, Rgba body, Rgba stripe, int facing, bool jet,
                   bool wheels);
// `full`: puffs at both ends too, so that the cloud is as high at its ends as in its middle.
void drawCloud(cairo_t* cr, double x, double y, double w, double h, Rgba fill, Rgba line, bool full = false);
void drawHelicopter(cairo_t* cr, double x, double y, double w, double h, Rgba body, int facing);
// A row of six apron lamps on their bar, as they stand in front of the map's stations.
void drawApronLights(cairo_t* cr, double x, double y, double w, double h);

} // namespace assetgen
