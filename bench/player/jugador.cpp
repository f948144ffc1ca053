// SPDX-License-Identifier: GPL-3.0-or-later
// What the player sees of a 24-megapixel photo, watched from outside through
// the X server on the real game window, with real (XTest) presses:
//   ClicHastaVista: a click on the file name -> the preview painted;
//   CargarTrasPausa: a click, a pause of one second, "CARGAR" -> the new
//     192-piece board painted (timed from the press on "CARGAR");
//   ClicYCargarEnSeguida: a click and "CARGAR" as soon as it shows -> the new
//     board painted (timed from the click on the file name).
// The file name always lists the same photo file, rewritten before each run
// with the other of two photos, so that every click and every load changes
// what the screen shows; the browser is never closed, as closing unloads it.
// "Painted" is read off the screen, polled every millisecond: most of the
// watched area differs from what it showed just before the input. Each run is
// preceded by a bare libjpeg decode of the same file, and its ratio to that
// decode kept: on a shared machine both slow down together. Next to each
// figure go the spans bench_navegador measures inside the program for the
// same step, when its JSON output is given, so that a gap between the two shows.
//
// With TESELARIO_CACHE_MINIATURAS naming the game's XDG_CACHE_HOME, each
// photo put under the name also gets its entry in the desktop's thumbnail
// cache, written as a file manager writes it (a 256-pixel PNG beside it,
// then renamed), so that the preview can come from there.
//
// Photos from outside the browser, handed to the running game by a later
// start ("teselario FOTO", as "Abrir con Teselario" runs it), timed from
// that start to the new board painted:
//   EntregaHEICHastaTablero: a phone's 12 MP photo as a tiled HEIC, against
//     a bare libheif decode of it;
//   EntregaJPEGHastaTablero: the 24 MP JPEG, against a bare libjpeg decode.
// The later start's own time (it ends once the running game took the path)
// goes beside them as entrega_ms.
//
// Run it through bench/player/mide-jugador.sh, which starts the game on a
// virtual screen, at "192 piezas", in a folder holding only the photo.
#include <benchmark/benchmark.h>

#include "bench/browser/DecodificacionDesnuda.h"
#include "tests/picture/FotosFormatos.h"
#include "tests/picture/FotosPrueba.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// Xlib's macros (None, Bool, Status) clash with the toolkit's names: after it.
#include "bench/startup/PantallaX.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using tes::banco::Pantalla;
using Rectangulo = Pantalla::Rectangulo;
using Reloj = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The browser's controls, in pixels of its inner area: the first line of the
// file list, the preview box of a landscape picture and the button "CARGAR".
constexpr int kLineaX = 60, kLineaY = 137;
constexpr Rectangulo kVista{256, 8, 256, 192};
constexpr Rectangulo kCargar{248, 304, 129, 33};

struct Juego {
  pid_t pid = 0;
  Window principal = 0;
  std::string foto;             // the name the browser lists
  QByteArray fuentes[2];        // the two photos put in turn under that name
  QString cache;                // the game's XDG_CACHE_HOME, when entries are written
  QImage miniaturas[2];         // their thumbnail cache entries' pictures
  std::string error;
};

Juego& juego() {
  static Juego j = [] {
    Juego r;
    const char* pid = std::getenv("TESELARIO_PID");
    const char* ventana = std::getenv("TESELARIO_PRINCIPAL");
    const char* foto = std::getenv("TESELARIO_FOTO");
    if (!pid || !ventana || !foto) {
      r.error = "faltan TESELARIO_PID, TESELARIO_PRINCIPAL o TESELARIO_FOTO: usa mide-jugador.sh";
      return r;
    }
    r.pid = static_cast<pid_t>(std::strtol(pid, nullptr, 10));
    r.principal = static_cast<Window>(std::strtoul(ventana, nullptr, 0));
    r.foto = foto;
    for (int i = 0; i < 2; ++i) {
      QFile f(QString::fromStdString(r.foto + ".fuente" + std::to_string(i)));
      if (!f.open(QIODevice::ReadOnly)) r.error = "no se puede leer " + f.fileName().toStdString();
      r.fuentes[i] = f.readAll();
    }
    if (const char* cache = std::getenv("TESELARIO_CACHE_MINIATURAS")) {
      r.cache = QString::fromLocal8Bit(cache);
      for (int i = 0; i < 2; ++i) {
        // As a thumbnailer makes it: the photo scaled down to 256 pixels.
        QBuffer b;
        b.setData(r.fuentes[i]);
        b.open(QIODevice::ReadOnly);
        QImageReader lector(&b, "jpeg");
        lector.setScaledSize(lector.size().scaled(256, 256, Qt::KeepAspectRatio));
        r.miniaturas[i] = lector.read();
        if (r.miniaturas[i].isNull()) r.error = "no se pudo reducir la foto para la caché de miniaturas";
      }
    }
    return r;
  }();
  return j;
}

// Which of the two photos the file holds now.
int puesta = 1;

// Puts the other photo under the listed name (written beside it, then
// renamed over it), so that every click shows a picture other than the one
// on the screen and every load a new board.
bool cambia_foto() {
  puesta = 1 - puesta;
  const QString destino = QString::fromStdString(juego().foto);
  QFile f(destino + QStringLiteral(".nueva"));
  if (!f.open(QIODevice::WriteOnly) || f.write(juego().fuentes[puesta]) != juego().fuentes[puesta].size())
    return false;
  f.close();
  if (std::rename(QFile::encodeName(f.fileName()).constData(), QFile::encodeName(destino).constData()) != 0)
    return false;
  if (juego().cache.isEmpty()) return true;
  // The file changed: its thumbnail cache entry is made anew.
  const QString entrada = tes::prueba::rutaEntradaCache(juego().cache, QStringLiteral("large"), destino);
  const QString temporal = entrada + QStringLiteral(".nueva");
  return tes::prueba::guardaEntradaCache(juego().miniaturas[puesta], temporal, tes::prueba::uriMiniatura(destino),
                                         tes::prueba::mtimeMiniatura(destino)) &&
         std::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(entrada).constData()) == 0;
}

// A bare decode of the photo the file holds now. The first decode in the
// process also pays for the pages of the output buffer: it is run and
// dropped once.
double decodificacion() {
  static std::vector<unsigned char> pixeles;
  const QByteArray& d = juego().fuentes[puesta];
  auto una = [&] {
    return tes::banco::decodificacionDesnuda(reinterpret_cast<const unsigned char*>(d.constData()),
                                             static_cast<std::size_t>(d.size()), false, pixeles);
  };
  if (pixeles.empty()) una();
  return una();
}

double ms_desde(Reloj::time_point t) {
  return std::chrono::duration<double, std::milli>(Reloj::now() - t).count();
}

Rectangulo desplaza(const Rectangulo& dentro, const Rectangulo& origen) {
  return {origen.x + dentro.x, origen.y + dentro.y, dentro.ancho, dentro.alto};
}

Rectangulo ensancha(const Rectangulo& r, int margen) {
  return {r.x - margen, r.y - margen, r.ancho + 2 * margen, r.alto + 2 * margen};
}

bool se_cortan(const Rectangulo& a, const Rectangulo& b) {
  return a.x < b.x + b.ancho && b.x < a.x + a.ancho && a.y < b.y + b.alto && b.y < a.y + a.alto;
}

// Watches areas of the screen split into tiles, left out those that meet any
// of the excluded rectangles, and tells when enough tiles differ from the
// frame taken by `fija`.
class Vigia {
 public:
  struct Zona {
    Rectangulo r;
    int ancho_tesela, alto_tesela;
  };
  // `textura`: a tile counts only when it also holds more than one colour,
  // as a photo does; a board emptied or filled with its ground colour while
  // the new one is being made is not the result.
  Vigia(Pantalla& p, std::vector<Zona> zonas, std::vector<Rectangulo> fuera, bool textura)
      : p_(p), zonas_(std::move(zonas)), fuera_(std::move(fuera)), textura_(textura) {}

  void fija() {
    p_.olvida_cambios();
    antes_.clear();
    for (const Zona& z : zonas_) antes_.push_back(p_.pixeles(z.r));
  }

  // Share of the tiles that differ from the fixed frame (0 when none can be
  // watched).
  double cambiada() {
    int vistas = 0, distintas = 0;
    for (std::size_t n = 0; n < zonas_.size(); ++n) {
      const Zona& z = zonas_[n];
      const std::vector<std::uint32_t> ahora = p_.pixeles(z.r);
      if (ahora.size() != antes_[n].size()) continue;
      for (int ty = 0; ty < z.r.alto; ty += z.alto_tesela)
        for (int tx = 0; tx < z.r.ancho; tx += z.ancho_tesela) {
          const Rectangulo tesela{z.r.x + tx, z.r.y + ty, std::min(z.ancho_tesela, z.r.ancho - tx),
                                  std::min(z.alto_tesela, z.r.alto - ty)};
          if (std::any_of(fuera_.begin(), fuera_.end(),
                          [&](const Rectangulo& f) { return se_cortan(f, tesela); }))
            continue;
          ++vistas;
          bool distinta = false, variada = !textura_;
          const std::uint32_t primero =
              ahora[static_cast<std::size_t>(ty) * static_cast<std::size_t>(z.r.ancho) + static_cast<std::size_t>(tx)];
          for (int j = ty; j < ty + tesela.alto; ++j)
            for (int i = tx; i < tx + tesela.ancho; ++i) {
              const std::size_t k = static_cast<std::size_t>(j) * static_cast<std::size_t>(z.r.ancho) +
                                    static_cast<std::size_t>(i);
              distinta = distinta || ahora[k] != antes_[n][k];
              variada = variada || ahora[k] != primero;
            }
          distintas += distinta && variada;
        }
    }
    return vistas ? static_cast<double>(distintas) / vistas : 0.0;
  }

  // Looks again each time the screen changes, until `parte` of the tiles
  // changed; false on time-out.
  bool espera(double parte, std::chrono::milliseconds limite) {
    const auto fin = Reloj::now() + limite;
    while (Reloj::now() < fin) {
      if (cambiada() >= parte) return true;
      p_.espera_cambio(std::chrono::duration_cast<std::chrono::milliseconds>(fin - Reloj::now()) + 1ms);
    }
    return false;
  }

 private:
  Pantalla& p_;
  std::vector<Zona> zonas_;
  std::vector<Rectangulo> fuera_;
  bool textura_;
  std::vector<std::vector<std::uint32_t>> antes_;
};

// The main window's inner area watched as 24 pixel rows below the menu bar,
// in 32-pixel tiles, leaving out the browser, the sample window and a margin
// for their frames. A new game reshuffles every piece, so nearly every tile
// over the board changes at once.
Vigia vigia_tablero(Pantalla& p, Window navegador) {
  const Rectangulo v = p.rectangulo(juego().principal);
  std::vector<Vigia::Zona> filas;
  const int arriba = 60, abajo = 10, n = 24;
  for (int i = 0; i < n; ++i)
    filas.push_back({{v.x, v.y + arriba + i * (v.alto - arriba - abajo) / (n - 1), v.ancho, 1}, 32, 1});
  std::vector<Rectangulo> fuera{ensancha(p.rectangulo(navegador), 30)};
  for (Window w : p.ventanas_de(juego().pid))
    if (w != juego().principal && w != navegador && !p.sin_gestor(w))
      fuera.push_back(ensancha(p.rectangulo(w), 30));
  return Vigia(p, std::move(filas), std::move(fuera), true);
}

std::optional<Window> espera_titulada(Pantalla& p, const std::string& titulo, std::chrono::milliseconds limite) {
  const auto fin = Reloj::now() + limite;
  while (Reloj::now() < fin) {
    for (Window w : p.ventanas_de(juego().pid))
      if (p.titulo(w) == titulo && p.pintada(w)) return w;
    std::this_thread::sleep_for(5ms);
  }
  return std::nullopt;
}

// "Opciones > Cargar Gráfico": a click on the menu bar, then Down and Return
// in the drop-down. Returns the browser once painted and settled.
std::optional<Window> abre_navegador(Pantalla& p) {
  const Rectangulo v = p.rectangulo(juego().principal);
  p.pulsa(v.x + 20, v.y + 8);
  bool desplegado = false;
  for (int i = 0; i < 600 && !desplegado; ++i) {
    for (Window w : p.ventanas_de(juego().pid)) desplegado = desplegado || p.sin_gestor(w);
    if (!desplegado) std::this_thread::sleep_for(5ms);
  }
  if (!desplegado) return std::nullopt;
  std::this_thread::sleep_for(100ms);
  p.tecla("Down");
  p.tecla("Return");
  const auto n = espera_titulada(p, "CARGAR GRAFICO", 10s);
  std::this_thread::sleep_for(500ms);
  return n;
}

// The browser, shown again when a load hid it. It is never closed: closing
// unloads it, and a browser loaded anew starts in whatever folder is current
// by then, not the photo's.
std::optional<Window> navegador(Pantalla& p) {
  for (Window w : p.ventanas_de(juego().pid))
    if (p.titulo(w) == "CARGAR GRAFICO" && p.pintada(w)) return w;
  return abre_navegador(p);
}

// Whether "CARGAR" shows already: from the first click on a file on.
bool con_boton = false;

struct Medida {
  double ms = 0;
  double desnuda = 0;
  double boton = 0;  // click on the name -> "CARGAR" shown, when watched
  std::string error;
};

void pulsa_en(Pantalla& p, Window n, int x, int y) {
  const Rectangulo r = p.rectangulo(n);
  p.pulsa(r.x + x, r.y + y);
}

Medida clic_hasta_vista(Pantalla& p) {
  Medida m;
  const auto n = navegador(p);
  if (!n) return {0, 0, 0, "no se abrió el navegador"};
  if (!cambia_foto()) return {0, 0, 0, "no se pudo poner la foto"};
  m.desnuda = decodificacion();
  Vigia vista(p, {{desplaza(kVista, p.rectangulo(*n)), 16, 16}}, {}, true);
  vista.fija();
  const auto t0 = Reloj::now();
  pulsa_en(p, *n, kLineaX, kLineaY);
  if (!vista.espera(0.5, 15s)) m.error = "la vista previa no se pintó";
  m.ms = ms_desde(t0);
  con_boton = true;
  // The whole picture goes on decoding after the preview: let it end.
  std::this_thread::sleep_for(1500ms);
  return m;
}

Medida cargar_tras_pausa(Pantalla& p) {
  Medida m;
  const auto n = navegador(p);
  if (!n) return {0, 0, 0, "no se abrió el navegador"};
  if (!cambia_foto()) return {0, 0, 0, "no se pudo poner la foto"};
  // Before the click: the game decodes during the pause, and the bare decode
  // must not compete with it for the processor.
  m.desnuda = decodificacion();
  pulsa_en(p, *n, kLineaX, kLineaY);
  std::this_thread::sleep_for(1s);
  Vigia tablero = vigia_tablero(p, *n);
  tablero.fija();
  const auto t0 = Reloj::now();
  pulsa_en(p, *n, kCargar.x + kCargar.ancho / 2, kCargar.y + kCargar.alto / 2);
  if (!tablero.espera(0.5, 20s)) m.error = "el tablero nuevo no se pintó";
  m.ms = ms_desde(t0);
  con_boton = true;
  std::this_thread::sleep_for(1500ms);
  return m;
}

Medida clic_y_cargar(Pantalla& p) {
  Medida m;
  const auto n = navegador(p);
  if (!n) return {0, 0, 0, "no se abrió el navegador"};
  if (!cambia_foto()) return {0, 0, 0, "no se pudo poner la foto"};
  m.desnuda = decodificacion();
  Vigia boton(p, {{desplaza(kCargar, p.rectangulo(*n)), 8, 8}}, {}, false);
  Vigia tablero = vigia_tablero(p, *n);
  boton.fija();
  tablero.fija();
  const auto t0 = Reloj::now();
  pulsa_en(p, *n, kLineaX, kLineaY);
  if (!con_boton && !boton.espera(0.3, 15s)) return {0, 0, 0, "\"CARGAR\" no apareció"};
  m.boton = ms_desde(t0);
  // As quick as a hand goes from the name to the button: two presses at
  // two places a tenth of a millisecond apart can lose the first one on
  // their way through the X server and the toolkit, which no player does.
  std::this_thread::sleep_for(30ms);
  pulsa_en(p, *n, kCargar.x + kCargar.ancho / 2, kCargar.y + kCargar.alto / 2);
  if (!tablero.espera(0.5, 20s)) m.error = "el tablero nuevo no se pintó";
  m.ms = ms_desde(t0);
  con_boton = true;
  std::this_thread::sleep_for(1500ms);
  return m;
}

double mediana(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The span bench_navegador measured inside the program for the same step,
// from its JSON output (--benchmark_out), when given in TESELARIO_INTERNOS;
// with TESELARIO_REINICIOS=1, its span for the photo with restart markers.
void anota_interno(benchmark::State& state, const char* nombre) {
  const char* ruta = std::getenv("TESELARIO_INTERNOS");
  if (!ruta) return;
  QFile f(QString::fromLocal8Bit(ruta));
  if (!f.open(QIODevice::ReadOnly)) return;
  const QJsonArray todos = QJsonDocument::fromJson(f.readAll()).object().value(QStringLiteral("benchmarks")).toArray();
  const char* reinicios = std::getenv("TESELARIO_REINICIOS");
  const bool conReinicios = reinicios && std::string(reinicios) == "1";
  const QString prefijo = QString::fromLatin1(nombre) + (conReinicios ? QStringLiteral("ConReinicios/") : QStringLiteral("/"));
  for (const QJsonValue& b : todos) {
    const QJsonObject o = b.toObject();
    if (!o.value(QStringLiteral("name")).toString().startsWith(prefijo)) continue;
    state.counters["interno_ms"] = o.value(QStringLiteral("real_time")).toDouble();
    state.counters["interno_veces_mediana"] = o.value(QStringLiteral("veces_mediana")).toDouble();
    state.counters["interno_veces_peor"] = o.value(QStringLiteral("veces_peor")).toDouble();
    return;
  }
}

double anonima_inicial();

void corre(benchmark::State& state, Medida (*una)(Pantalla&), const char* interno, const char* caso) {
  anonima_inicial();  // before the first load
  Pantalla p;
  if (!p.abierta() || !juego().error.empty()) {
    state.SkipWithError(p.abierta() ? juego().error.c_str() : "no hay pantalla: usa bench/player/mide-jugador.sh");
    return;
  }
  std::vector<double> ms, veces, desnudas, botones;
  for (auto _ : state) {
    const Medida m = una(p);
    if (!m.error.empty()) {
      state.SkipWithError(m.error.c_str());
      break;
    }
    std::fprintf(stderr, "%s %zu: %.1f ms, decodificación desnuda %.1f ms, %.2f×\n", caso, ms.size() + 1, m.ms,
                 m.desnuda, m.ms / m.desnuda);
    state.SetIterationTime(m.ms / 1e3);
    ms.push_back(m.ms);
    veces.push_back(m.ms / m.desnuda);
    desnudas.push_back(m.desnuda);
    if (m.boton > 0) botones.push_back(m.boton);
  }
  if (ms.empty()) return;
  state.counters["mediana_ms"] = mediana(ms);
  state.counters["peor_ms"] = *std::max_element(ms.begin(), ms.end());
  state.counters["decodificacion_ms"] = mediana(desnudas);
  state.counters["veces_mediana"] = mediana(veces);
  state.counters["veces_peor"] = *std::max_element(veces.begin(), veces.end());
  if (!botones.empty()) state.counters["boton_ms"] = mediana(botones);
  anota_interno(state, interno);
}

void BM_ClicHastaVista(benchmark::State& state) {
  // With a cache entry, next to the same span measured inside the program.
  corre(state, clic_hasta_vista,
        juego().cache.isEmpty() ? "BM_ClicHastaVista" : "BM_ClicHastaVistaDesdeCache", "vista");
}
void BM_CargarTrasPausa(benchmark::State& state) {
  corre(state, cargar_tras_pausa, "BM_CargarConDecodificacionHecha", "cargar tras pausa");
}
void BM_ClicYCargarEnSeguida(benchmark::State& state) {
  corre(state, clic_y_cargar, "BM_ClicYCargarEnSeguida", "clic y cargar");
}

// A figure of the game's own /proc/PID/status, in MB (-1 when unreadable).
double estado_mb(const char* campo) {
  QFile f(QStringLiteral("/proc/%1/status").arg(juego().pid));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray nombre = QByteArray(campo) + ':';
  for (const QByteArray& linea : f.readAll().split('\n'))
    if (linea.startsWith(nombre)) return linea.mid(nombre.size()).trimmed().split(' ').first().toDouble() / 1024;
  return -1;
}

// The game's anonymous memory with the built-in picture in a 192-piece
// game, read before any photo is loaded (the first use of the game).
double anonima_inicial() {
  static const double mb = estado_mb("RssAnon");
  return mb;
}

// What the game holds, read from its /proc/PID/status: RssAnon after each of
// 20 loads of a 24 MP photo (the two photos in turn, "CARGAR" after the
// preview, the working file's write let finish), against the built-in
// picture at 192 pieces; VmHWM, the peak of the whole resident size, reset
// before the loads.
void BM_MemoriaJuego(benchmark::State& state) {
  Pantalla p;
  if (!p.abierta() || !juego().error.empty()) {
    state.SkipWithError(p.abierta() ? juego().error.c_str() : "no hay pantalla: usa bench/player/mide-jugador.sh");
    return;
  }
  const double inicial = anonima_inicial();
  QFile pico(QStringLiteral("/proc/%1/clear_refs").arg(juego().pid));
  const bool picoPuesto = pico.open(QIODevice::WriteOnly) && pico.write("5") == 1;
  pico.close();
  std::vector<double> tras;
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) {
      const Medida m = cargar_tras_pausa(p);
      if (!m.error.empty()) {
        state.SkipWithError(m.error.c_str());
        return;
      }
      std::this_thread::sleep_for(1s);
      tras.push_back(estado_mb("RssAnon"));
      std::fprintf(stderr, "memoria, carga %d: RssAnon %.1f MB (%+.1f MB), VmHWM %.1f MB\n", i + 1, tras.back(),
                   tras.back() - inicial, estado_mb("VmHWM"));
    }
  }
  state.counters["anonima_inicial_MB"] = inicial;
  state.counters["anonima_mas_1_MB"] = tras.front() - inicial;
  state.counters["anonima_mas_2_MB"] = tras[1] - inicial;
  state.counters["anonima_mas_20_MB"] = tras.back() - inicial;
  state.counters["anonima_mas_max_MB"] = *std::max_element(tras.begin(), tras.end()) - inicial;
  state.counters["crece_de_2_a_20_MB"] = tras.back() - tras[1];
  if (picoPuesto) state.counters["pico_VmHWM_MB"] = estado_mb("VmHWM");
}

// ---- Photos handed in by a later start --------------------------------------

/// The game's main window watched as vigia_tablero watches it, with no
/// browser to leave out (it is not open yet).
Vigia vigia_principal(Pantalla& p) {
  const Rectangulo v = p.rectangulo(juego().principal);
  std::vector<Vigia::Zona> filas;
  const int arriba = 60, abajo = 10, n = 24;
  for (int i = 0; i < n; ++i)
    filas.push_back({{v.x, v.y + arriba + i * (v.alto - arriba - abajo) / (n - 1), v.ancho, 1}, 32, 1});
  std::vector<Rectangulo> fuera;
  for (Window w : p.ventanas_de(juego().pid))
    if (w != juego().principal && !p.sin_gestor(w)) fuera.push_back(ensancha(p.rectangulo(w), 30));
  return Vigia(p, std::move(filas), std::move(fuera), true);
}

/// Starts the game again with `foto`, as "Abrir con Teselario" does: with the
/// running game's runtime and temporary folders, so that it hands the photo
/// over and ends.
pid_t lanza_con(const std::string& foto) {
  const char* programa = std::getenv("TESELARIO_PROGRAMA");
  if (!programa) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    const int nulo = open("/dev/null", O_RDWR);
    dup2(nulo, 0);
    dup2(nulo, 1);
    dup2(nulo, 2);
    unsetenv("QT_QPA_PLATFORM");
    execl(programa, programa, foto.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

/// A later start with `foto`, to the new board painted.
Medida entrega_hasta_tablero(Pantalla& p, const std::string& foto, double (*desnuda)()) {
  Medida m;
  m.desnuda = desnuda();
  if (m.desnuda <= 0) return {0, 0, 0, "la decodificación desnuda falló"};
  Vigia tablero = vigia_principal(p);
  tablero.fija();
  const auto t0 = Reloj::now();
  const pid_t pid = lanza_con(foto);
  if (pid <= 0) return {0, 0, 0, "no se pudo lanzar el segundo arranque (¿falta TESELARIO_PROGRAMA?)"};
  // The later start ends once the running game took the path: the time it
  // costs before any decoding, noted beside the span.
  bool terminado = false;
  int estado = 0;
  const bool pintado = [&] {
    const auto fin = Reloj::now() + 20s;
    while (Reloj::now() < fin) {
      if (!terminado && waitpid(pid, &estado, WNOHANG) == pid) {
        terminado = true;
        m.boton = ms_desde(t0);
      }
      if (tablero.cambiada() >= 0.5) return true;
      p.espera_cambio(5ms);
    }
    return false;
  }();
  m.ms = ms_desde(t0);
  if (!terminado) waitpid(pid, &estado, 0);
  if (!pintado) m.error = "el tablero nuevo no se pintó";
  else if (!WIFEXITED(estado) || WEXITSTATUS(estado) != 0) m.error = "el segundo arranque no entregó la foto";
  // The working file is written behind the board: let it end.
  std::this_thread::sleep_for(2500ms);
  return m;
}

const std::string& foto_heic() {
  static const std::string r = [] {
    const char* ruta = std::getenv("TESELARIO_HEIC");
    return std::string(ruta ? ruta : "");
  }();
  return r;
}

double desnuda_heic() {
  static const QByteArray datos = [] {
    QFile f(QString::fromStdString(foto_heic()));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  return tes::banco::decodificacionHEIFDesnuda(reinterpret_cast<const unsigned char*>(datos.constData()),
                                               static_cast<std::size_t>(datos.size()));
}

double desnuda_jpeg() {
  static std::vector<unsigned char> pixeles;
  const QByteArray& d = juego().fuentes[puesta];
  auto una = [&] {
    return tes::banco::decodificacionDesnuda(reinterpret_cast<const unsigned char*>(d.constData()),
                                             static_cast<std::size_t>(d.size()), false, pixeles);
  };
  if (pixeles.empty()) una();
  return una();
}

void entrega(benchmark::State& state, const std::string& foto, double (*desnuda)(), const char* caso) {
  anonima_inicial();  // before the first load
  Pantalla p;
  if (!p.abierta() || !juego().error.empty()) {
    state.SkipWithError(p.abierta() ? juego().error.c_str() : "no hay pantalla: usa bench/player/mide-jugador.sh");
    return;
  }
  if (foto.empty()) {
    state.SkipWithError("sin foto: usa bench/player/mide-jugador.sh");
    return;
  }
  std::vector<double> ms, veces, desnudas, entregas;
  for (auto _ : state) {
    const Medida m = entrega_hasta_tablero(p, foto, desnuda);
    if (!m.error.empty()) {
      state.SkipWithError(m.error.c_str());
      break;
    }
    std::fprintf(stderr, "%s %zu: %.1f ms (entregada en %.1f ms), decodificación desnuda %.1f ms, %.2f×\n", caso,
                 ms.size() + 1, m.ms, m.boton, m.desnuda, m.ms / m.desnuda);
    state.SetIterationTime(m.ms / 1e3);
    ms.push_back(m.ms);
    veces.push_back(m.ms / m.desnuda);
    desnudas.push_back(m.desnuda);
    entregas.push_back(m.boton);
  }
  if (ms.empty()) return;
  state.counters["mediana_ms"] = mediana(ms);
  state.counters["peor_ms"] = *std::max_element(ms.begin(), ms.end());
  state.counters["decodificacion_ms"] = mediana(desnudas);
  state.counters["veces_mediana"] = mediana(veces);
  state.counters["veces_peor"] = *std::max_element(veces.begin(), veces.end());
  state.counters["entrega_ms"] = mediana(entregas);
}

void BM_EntregaHEICHastaTablero(benchmark::State& state) {
  if (foto_heic().empty()) {
    state.SkipWithError("sin foto HEIC (TESELARIO_HEIC): este sistema no puede escribirla, o falta mide-jugador.sh");
    return;
  }
  entrega(state, foto_heic(), desnuda_heic, "HEIC de 12 MP entregada");
}

void BM_EntregaJPEGHastaTablero(benchmark::State& state) {
  entrega(state, juego().foto, desnuda_jpeg, "JPEG de 24 MP entregada");
}

// Before the browser is ever opened: a photo handed in waits while it is.
BENCHMARK(BM_EntregaHEICHastaTablero)->UseManualTime()->Iterations(11)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntregaJPEGHastaTablero)->UseManualTime()->Iterations(11)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClicHastaVista)->UseManualTime()->Iterations(11)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CargarTrasPausa)->UseManualTime()->Iterations(11)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClicYCargarEnSeguida)->UseManualTime()->Iterations(11)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoriaJuego)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

// `bench_jugador --foto RUTA` only writes the two 24-megapixel photo-like
// JPEGs the benchmark puts in turn at RUTA (the first is the one
// bench_navegador uses) as RUTA.fuente0 and RUTA.fuente1, and ends;
// `--foto-reinicios RUTA` the same with a restart marker at every MCU row;
// `--heic RUTA` writes a phone's 12-megapixel photo as a HEIC of 512-pixel
// tiles (the one bench_navegador uses) at RUTA, and ends with status 3 when
// this system cannot write HEIC.
int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const std::string orden = argc == 3 ? argv[1] : "";
  if (orden == "--heic") {
    if (const std::string sin = tes::prueba::sinCodificador(tes::prueba::FormatoPrueba::HEIC); !sin.empty()) {
      std::fprintf(stderr, "%s\n", sin.c_str());
      return 3;
    }
    const QByteArray heic = tes::prueba::bytesHEICEnTeselas(tes::prueba::fotoSintetica(4032, 3024, 2025), 512, 80);
    return !heic.isEmpty() && tes::prueba::escribeBytes(QString::fromLocal8Bit(argv[2]), heic) ? 0 : 1;
  }
  if (orden == "--foto" || orden == "--foto-reinicios") {
    const QString ruta = QString::fromLocal8Bit(argv[2]);
    tes::prueba::OpcionesJPEG opciones;
    opciones.filasPorReinicio = 1;
    for (int i = 0; i < 2; ++i) {
      const QImage foto = tes::prueba::fotoSintetica(6000, 4000, 2024 + i);
      const QString fuente = ruta + QStringLiteral(".fuente") + QString::number(i);
      if (!(orden == "--foto" ? tes::prueba::guardaJPEG(foto, fuente, 90)
                              : tes::prueba::guardaJPEGConOpciones(foto, fuente, opciones)))
        return 1;
    }
    return QFile::copy(ruta + QStringLiteral(".fuente1"), ruta) ? 0 : 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
