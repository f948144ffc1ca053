// SPDX-License-Identifier: GPL-3.0-or-later
// The X server as the benchmarks that watch the real game see it: the game's
// windows found by process, their pixels read back from the screen, and
// real (XTest) presses and keys. With the DAMAGE extension, a wait for the
// screen to change sleeps until the server reports a change, instead of
// reading the screen back over and over: the watching must not take the
// processor the watched game needs.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#ifdef TESELARIO_CON_XDAMAGE
#include <X11/extensions/Xdamage.h>
#endif
#include <poll.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <thread>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace tes::banco {

// Windows of the game come and go while we look at them: a request about a
// window destroyed a moment ago fails, and that is no reason to stop.
inline int ignora_error(Display*, XErrorEvent*) { return 0; }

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
#ifdef TESELARIO_CON_XDAMAGE
      int error = 0;
      if (XDamageQueryExtension(d_, &evento_dano_, &error))
        dano_ = XDamageCreate(d_, DefaultRootWindow(d_), XDamageReportNonEmpty);
#endif
    }
  }
  ~Pantalla() {
#ifdef TESELARIO_CON_XDAMAGE
    if (dano_) XDamageDestroy(d_, dano_);
#endif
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

  // Top-left corner of the window's inner area, in screen coordinates, and
  // its size.
  struct Rectangulo {
    int x = 0, y = 0, ancho = 0, alto = 0;
  };
  Rectangulo rectangulo(Window w) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d_, w, &a)) return {};
    int x = 0, y = 0;
    Window hijo;
    XTranslateCoordinates(d_, w, DefaultRootWindow(d_), 0, 0, &x, &y, &hijo);
    return {x, y, a.width, a.height};
  }

  bool visible(Window w) {
    XWindowAttributes a{};
    return XGetWindowAttributes(d_, w, &a) && a.map_state == IsViewable;
  }

  // Drop-down menus and other windows that bypass the window manager.
  bool sin_gestor(Window w) {
    XWindowAttributes a{};
    return XGetWindowAttributes(d_, w, &a) && a.override_redirect;
  }

  // The screen's pixels in a rectangle, as 0xRRGGBB values row by row; empty
  // when the rectangle cannot be read. A 32-bit screen's rows are copied
  // whole rather than a pixel at a time.
  std::vector<std::uint32_t> pixeles(const Rectangulo& r) {
    std::vector<std::uint32_t> v;
    XImage* img = XGetImage(d_, DefaultRootWindow(d_), r.x, r.y, static_cast<unsigned>(r.ancho),
                            static_cast<unsigned>(r.alto), AllPlanes, ZPixmap);
    if (!img) return v;
    const std::size_t ancho = static_cast<std::size_t>(r.ancho);
    v.resize(ancho * static_cast<std::size_t>(r.alto));
    if (img->bits_per_pixel == 32 && img->byte_order == LSBFirst) {
      for (int j = 0; j < r.alto; ++j) {
        std::uint32_t* fila = v.data() + static_cast<std::size_t>(j) * ancho;
        std::memcpy(fila, img->data + static_cast<std::ptrdiff_t>(j) * img->bytes_per_line, ancho * 4);
        for (std::size_t i = 0; i < ancho; ++i) fila[i] &= 0xffffff;
      }
    } else {
      for (int j = 0; j < r.alto; ++j)
        for (int i = 0; i < r.ancho; ++i)
          v[static_cast<std::size_t>(j) * ancho + static_cast<std::size_t>(i)] =
              static_cast<std::uint32_t>(XGetPixel(img, i, j) & 0xffffff);
    }
    XDestroyImage(img);
    return v;
  }

  // Forgets the changes the server has reported so far: the next
  // espera_cambio() waits for a later one.
  void olvida_cambios() {
#ifdef TESELARIO_CON_XDAMAGE
    if (!dano_) return;
    XDamageSubtract(d_, dano_, None, None);
    descarta_avisos();
#endif
  }

  // Waits until the screen may have changed since the last call (or since
  // olvida_cambios()), at most `limite`. Without the DAMAGE extension it
  // just lets a millisecond pass, and the caller looks again.
  void espera_cambio(std::chrono::milliseconds limite) {
#ifdef TESELARIO_CON_XDAMAGE
    if (dano_) {
      if (!descarta_avisos()) {
        pollfd p{ConnectionNumber(d_), POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(limite.count())) > 0) descarta_avisos();
      }
      XDamageSubtract(d_, dano_, None, None);
      XFlush(d_);
      return;
    }
#endif
    (void)limite;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  void mueve(int x, int y) {
    XTestFakeMotionEvent(d_, -1, x, y, CurrentTime);
    XFlush(d_);
  }

  // A press and release of a key, by its name ("Down", "Return").
  void tecla(const char* nombre) {
    const KeyCode k = XKeysymToKeycode(d_, XStringToKeysym(nombre));
    XTestFakeKeyEvent(d_, k, True, CurrentTime);
    XTestFakeKeyEvent(d_, k, False, CurrentTime);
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

#ifdef TESELARIO_CON_XDAMAGE
  // Reads every event waiting; true when one of them reported a change.
  bool descarta_avisos() {
    bool cambio = false;
    XSync(d_, False);
    while (XPending(d_)) {
      XEvent e;
      XNextEvent(d_, &e);
      cambio = cambio || e.type == evento_dano_ + XDamageNotify;
    }
    return cambio;
  }
  int evento_dano_ = 0;
  Damage dano_ = 0;
#endif

  Display* d_;
  Atom pid_{}, nombre_{}, utf8_{}, protocolos_{}, borrar_{};
};

} // namespace tes::banco
