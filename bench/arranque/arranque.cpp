// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up speed of the game, watched from outside through the X server:
//   ArranqueHastaPresentacion: process start -> splash on screen;
//   PresentacionHastaPrincipal: press on the splash -> main window on screen.
// "On screen" means mapped and painted: the pixels at the window's centre, read
// from the screen, are no longer the black of the empty screen. Each iteration starts the
// game, ends its splash with a real (XTest) press and closes the main window
// as the window manager would. Needs a display with a window manager; run it
// through bench/arranque/mide-arranque.sh, which provides one under Xvfb.
#include <benchmark/benchmark.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <chrono>
#include <thread>

namespace {

using Reloj = std::chrono::steady_clock;
using namespace std::chrono_literals;

std::string programa() {
  const char* elegido = std::getenv("TESELARIO_PROGRAMA");
  return elegido ? elegido : TESELARIO_PROGRAMA;
}

// Private runtime and temp folders, so the game's single-instance lock never
// meets a copy someone else is running on the same machine. Removed at exit.
class CarpetaPrivada {
 public:
  CarpetaPrivada() {
    std::string plantilla = "/tmp/teselario-arranque.XXXXXX";
    if (!mkdtemp(plantilla.data())) std::abort();
    ruta_ = plantilla;
    std::filesystem::create_directory(ruta_ / "runtime");
    std::filesystem::create_directory(ruta_ / "tmp");
    std::filesystem::permissions(ruta_ / "runtime", std::filesystem::perms::owner_all);
  }
  ~CarpetaPrivada() {
    std::error_code ignorado;
    std::filesystem::remove_all(ruta_, ignorado);
  }
  CarpetaPrivada(const CarpetaPrivada&) = delete;
  CarpetaPrivada& operator=(const CarpetaPrivada&) = delete;
  std::string runtime() const { return ruta_ / "runtime"; }
  std::string tmp() const { return ruta_ / "tmp"; }

 private:
  std::filesystem::path ruta_;
};

const CarpetaPrivada& carpeta_privada() {
  static const CarpetaPrivada carpeta;
  return carpeta;
}

// Windows of the game come and go while we look at them: a request about a
// window destroyed a moment ago fails, and that is no reason to stop.
int ignora_error(Display*, XErrorEvent*) { return 0; }

class Pantalla {
 public:
  Pantalla() : d_(XOpenDisplay(nullptr)) {
    XSetErrorHandler(ignora_error);
    if (d_) {
      pid_ = XInternAtom(d_, "_NET_WM_PID", False);
      nombre_ = XInternAtom(d_, "_NET_WM_NAME", False);
      utf8_ = XInternAtom(d_, "UTF8_STRING", False);
      protocolos_ = XInternAtom(d_, "WM_PROTOCOLS", False);
      borrar_ = XInternAtom(d_, "WM_DELETE_WINDOW", False);
    }
  }
  ~Pantalla() {
    if (d_) XCloseDisplay(d_);
  }
  Pantalla(const Pantalla&) = delete;
  Pantalla& operator=(const Pantalla&) = delete;

  bool abierta() const { return d_ != nullptr; }

  // Viewable windows of the process, searched down to the window manager's
  // frames (two levels below the root).
  std::vector<Window> ventanas_de(pid_t proceso) {
    std::vector<Window> encontradas;
    busca(DefaultRootWindow(d_), proceso, 0, encontradas);
    return encontradas;
  }

  std::string titulo(Window w) {
    std::string texto;
    Atom tipo;
    int formato;
    unsigned long n, resto;
    unsigned char* datos = nullptr;
    if (XGetWindowProperty(d_, w, nombre_, 0, 256, False, utf8_, &tipo, &formato, &n, &resto,
                           &datos) == Success &&
        datos) {
      texto.assign(reinterpret_cast<char*>(datos), n);
      XFree(datos);
    }
    return texto;
  }

  // Centre of the window in screen coordinates.
  std::pair<int, int> centro(Window w) {
    XWindowAttributes a;
    XGetWindowAttributes(d_, w, &a);
    int x = 0, y = 0;
    Window hijo;
    XTranslateCoordinates(d_, w, DefaultRootWindow(d_), a.width / 2, a.height / 2, &x, &y, &hijo);
    return {x, y};
  }

  // Painted: some of the 32 × 32 screen pixels around the window's centre are
  // not black. A window just mapped shows the black screen beneath it until
  // the program paints it (the toolkit gives its windows no background).
  bool pintada(Window w) {
    auto [x, y] = centro(w);
    XImage* img = XGetImage(d_, DefaultRootWindow(d_), x - 16, y - 16, 32, 32, AllPlanes, ZPixmap);
    if (!img) return false;
    bool color = false;
    for (int j = 0; j < 32 && !color; ++j)
      for (int i = 0; i < 32 && !color; ++i) color = XGetPixel(img, i, j) != 0;
    XDestroyImage(img);
    return color;
  }

  void pulsa(int x, int y) {
    XTestFakeMotionEvent(d_, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(d_, 1, True, CurrentTime);
    XTestFakeButtonEvent(d_, 1, False, CurrentTime);
    XFlush(d_);
  }

  // What the window manager sends when the close button is pressed.
  void pide_cierre(Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = protocolos_;
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(borrar_);
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d_, w, False, NoEventMask, &e);
    XFlush(d_);
  }

 private:
  void busca(Window w, pid_t proceso, int nivel, std::vector<Window>& encontradas) {
    Window raiz, padre, *hijos = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(d_, w, &raiz, &padre, &hijos, &n)) return;
    for (unsigned int i = 0; i < n; ++i) {
      XWindowAttributes a;
      if (!XGetWindowAttributes(d_, hijos[i], &a) || a.map_state != IsViewable) continue;
      if (pid_de(hijos[i]) == proceso)
        encontradas.push_back(hijos[i]);
      else if (nivel < 1)
        busca(hijos[i], proceso, nivel + 1, encontradas);
    }
    if (hijos) XFree(hijos);
  }

  long pid_de(Window w) {
    long valor = -1;
    Atom tipo;
    int formato;
    unsigned long n, resto;
    unsigned char* datos = nullptr;
    if (XGetWindowProperty(d_, w, pid_, 0, 1, False, XA_CARDINAL, &tipo, &formato, &n, &resto,
                           &datos) == Success &&
        datos) {
      if (n == 1) valor = *reinterpret_cast<long*>(datos);
      XFree(datos);
    }
    return valor;
  }

  Display* d_;
  Atom pid_{}, nombre_{}, utf8_{}, protocolos_{}, borrar_{};
};

pid_t lanza_juego() {
  const std::string ruta = programa();
  const std::string runtime = carpeta_privada().runtime();
  const std::string tmp = carpeta_privada().tmp();
  const pid_t pid = fork();
  if (pid == 0) {
    const int nulo = open("/dev/null", O_RDWR);
    dup2(nulo, 0);
    dup2(nulo, 1);
    dup2(nulo, 2);
    unsetenv("QT_QPA_PLATFORM");
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("TMPDIR", tmp.c_str(), 1);
    execl(ruta.c_str(), ruta.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// Polls until the process shows a painted window that `acepta` wants.
template <typename Acepta>
std::optional<Window> espera_ventana(Pantalla& p, pid_t pid, std::chrono::milliseconds limite,
                                     Acepta acepta) {
  const auto fin = Reloj::now() + limite;
  while (Reloj::now() < fin) {
    for (Window w : p.ventanas_de(pid))
      if (acepta(w) && p.pintada(w)) return w;
    if (waitpid(pid, nullptr, WNOHANG) == pid) return std::nullopt;
    std::this_thread::sleep_for(2ms);
  }
  return std::nullopt;
}

void termina(Pantalla& p, pid_t pid, std::optional<Window> principal) {
  if (principal) p.pide_cierre(*principal);
  for (int i = 0; i < 1000; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(10ms);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

struct Medida {
  double hasta_presentacion = 0;  // seconds
  double hasta_principal = 0;
  std::string error;
};

Medida una_vez(Pantalla& p) {
  Medida m;
  const auto inicio = Reloj::now();
  const pid_t pid = lanza_juego();
  // The first window is the splash, whatever its title: the toolkit may name
  // an untitled window after the program.
  const auto presentacion = espera_ventana(p, pid, 10s, [](Window) { return true; });
  if (!presentacion) {
    termina(p, pid, std::nullopt);
    m.error = "la presentación no apareció";
    return m;
  }
  const auto visible = Reloj::now();
  m.hasta_presentacion = std::chrono::duration<double>(visible - inicio).count();

  const auto [x, y] = p.centro(*presentacion);
  const auto pulsacion = Reloj::now();
  p.pulsa(x, y);
  const auto principal = espera_ventana(
      p, pid, 15s, [&](Window w) { return w != *presentacion && p.titulo(w) == "Teselario"; });
  const auto abierta = Reloj::now();
  if (!principal) {
    termina(p, pid, std::nullopt);
    m.error = "la ventana principal no apareció";
    return m;
  }
  m.hasta_principal = std::chrono::duration<double>(abierta - pulsacion).count();
  termina(p, pid, principal);
  return m;
}

template <double Medida::*Campo>
void BM_Arranque(benchmark::State& state) {
  Pantalla p;
  if (!p.abierta()) {
    state.SkipWithError("no hay pantalla: usa bench/arranque/mide-arranque.sh");
    return;
  }
  if (access(programa().c_str(), X_OK) != 0) {
    state.SkipWithError(("no existe " + programa()).c_str());
    return;
  }
  for (auto _ : state) {
    const Medida m = una_vez(p);
    if (!m.error.empty()) {
      state.SkipWithError(m.error.c_str());
      break;
    }
    state.SetIterationTime(m.*Campo);
  }
}

void BM_ArranqueHastaPresentacion(benchmark::State& state) {
  BM_Arranque<&Medida::hasta_presentacion>(state);
}
void BM_PresentacionHastaPrincipal(benchmark::State& state) {
  BM_Arranque<&Medida::hasta_principal>(state);
}

BENCHMARK(BM_ArranqueHastaPresentacion)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentacionHastaPrincipal)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
