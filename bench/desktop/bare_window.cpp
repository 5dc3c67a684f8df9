// bare-window [--seconds S] [--fast] [--still]: the floor the desktop player's figures are measured
// against. An SDL2 window with an OpenGL ES 2.0 context as the player makes them, one shader program
// compiled, then S seconds of frames (default 5) of 1/60 s each, or back to back with --fast: each
// clears the window, draws one small triangle with that program (the driver compiles its shaders
// at their first use) and presents it; with --still the first frame alone is drawn and the rest only
// wait and read the window's events, as an idle program does. It prints, as the player's --stats
// does: the first frame presented (milliseconds from main), the peak resident memory, and the
// processor time used (user and system, every thread), in all and after the first frame.
#include <GLES2/gl2.h>
#include <SDL.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

double peakResidentMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) {
      return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    }
  }
  return 0;
}

double processorSeconds() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(use.ru_utime) + seconds(use.ru_stime);
}

GLuint compile(GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

} // namespace

int main(int argc, char** argv) {
  const std::uint64_t started = SDL_GetPerformanceCounter();
  double seconds = 5;
  bool fast = false;
  bool still = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
      seconds = std::strtod(argv[++i], nullptr);
    } else if (std::strcmp(argv[i], "--fast") == 0) {
      fast = true;
    } else if (std::strcmp(argv[i], "--still") == 0) {
      still = true;
    } else {
      std::fprintf(stderr, "usage: bare-window [--seconds S] [--fast] [--still]\n");
      return 2;
    }
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare-window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024, 768,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
  if (context == nullptr) {
    std::fprintf(stderr, "bare-window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetSwapInterval(fast ? 0 : 1);
  const GLuint program = glCreateProgram();
  glAttachShader(program, compile(GL_VERTEX_SHADER, "#version 100\nattribute vec2 p;\n"
                                                    "void main() { gl_Position = vec4(p, 0.0, 1.0); }\n"));
  glAttachShader(program, compile(GL_FRAGMENT_SHADER, "#version 100\nprecision mediump float;\n"
                                                      "void main() { gl_FragColor = vec4(1.0); }\n"));
  glBindAttribLocation(program, 0, "p");
  glLinkProgram(program);
  glUseProgram(program);
  const GLfloat triangle[] = {-0.1f, -0.1f, 0.1f, -0.1f, 0.0f, 0.1f};
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, triangle);
  glEnableVertexAttribArray(0);

  const std::uint64_t frequency = SDL_GetPerformanceFrequency();
  const auto ticksPerFrame = frequency / 60;
  const auto frames = static_cast<long>(seconds * 60);
  double firstFrameMs = 0;
  double firstFrameCpu = 0;
  std::uint64_t nextFrameAt = SDL_GetPerformanceCounter();
  for (long frame = 0; frame < frames; ++frame) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
    }
    if (frame == 0 || !still) {
      glClearColor(0, 0, 0, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      glDrawArrays(GL_TRIANGLES, 0, 3);
      SDL_GL_SwapWindow(window);
    }
    if (frame == 0) {
      firstFrameMs = static_cast<double>(SDL_GetPerformanceCounter() - started) * 1000.0 / frequency;
      firstFrameCpu = processorSeconds();
    }
    if (!fast) {
      nextFrameAt += ticksPerFrame;
      const std::uint64_t now = SDL_GetPerformanceCounter();
      if (now < nextFrameAt) {
        SDL_Delay(static_cast<Uint32>((nextFrameAt - now) * 1000 / frequency));
      }
    }
  }
  std::printf("bare-window: first frame presented %.1f ms\n", firstFrameMs);
  std::printf("bare-window: memory: peak resident %.1f MiB\n", peakResidentMiB());
  const double cpu = processorSeconds();
  std::printf("bare-window: cpu: %.2f s for %ld frames, %.2f s after the first\n", cpu, frames, cpu - firstFrameCpu);
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
