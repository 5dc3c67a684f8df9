# One game on every host: the runner, the desktop player, the web page (emscripten's clang) and
# Android (the NDK's clang) compute the same bit for bit from the same input, so that a session
# recorded on one replays on another to the same trace. IEEE 754 rounds each +, -, *, / and sqrt
# alike everywhere; what would break that is the compiler's, and is forbidden here for every
# target:
# - fusing a multiply and an add into one rounding (GCC fuses by default wherever the CPU can, clang
#   within an expression; ARM64 and x86 with FMA can);
# - the fast-math licences (reordering, approximations, no NaN or infinity);
# - on 32-bit x86 (Android's x86 ABI), intermediates kept in the x87 unit's 80 bits.
# What the C libraries give differently (sin, cos) the engine computes itself (engine/math.h).
add_compile_options(-ffp-contract=off -fno-fast-math)
if(CMAKE_SIZEOF_VOID_P EQUAL 4 AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(i[3-6]86|x86)$" AND NOT EMSCRIPTEN)
  add_compile_options(-msse2 -mfpmath=sse)
endif()
