// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up speed of the game, watched from outside through the X server:
//   ArranqueHastaPresentacion: process start -> splash on screen;
//   PresentacionHastaPrincipal: press on the splash -> main window on screen;
//   PresentacionHastaPrincipalConFoto: the same with a 24-megapixel photo
//     given on the command line ("Abrir con Teselario"): the main window
//     shows once its first game is the photo's, so this is the press ->
//     playable photo board. Compare with the built-in start plus the
//     browser's "CARGAR" after the decode (bench_navegador,
//     BM_PrimeraCargaConDecodificacionHecha);
//   PresentacionHastaPrincipalConFotoTrasDosSegundos: the same, pressed two
//     seconds into the splash, when the photo's decode is over.
// "On screen" means mapped and painted: the pixels at the window's centre, read
// from the screen, are no longer the black of the empty screen. Each iteration starts the
// game, ends its splash with a real (XTest) press and closes the main window
// as the window manager would. Needs a display with a window manager; run it
// through bench/startup/mide-arranque.sh, which provides one under Xvfb.
#include <benchmark/benchmark.h>

// The toolkit before Xlib, whose macros (Status, Bool) it cannot stand.
#include "bench/browser/DecodificacionDesnuda.h"
#include "tests/picture/FotosPrueba.h"

#include <QCoreApplication>

#include "PantallaX.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <chrono>
#include <thread>

namespace {

namespace banco = tes::banco;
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

using banco::Pantalla;

// The 24-megapixel photo-like JPEG given on the command line, made once.
const std::string& foto_grande() {
  static const std::string ruta = [] {
    const std::string r = (std::filesystem::path(carpeta_privada().tmp()).parent_path() / "foto.jpg").string();
    if (!tes::prueba::guardaJPEG(tes::prueba::fotoSintetica(6000, 4000, 2024), QString::fromStdString(r), 90))
      return std::string();
    return r;
  }();
  return ruta;
}

// A bare libjpeg decode of the photo, in milliseconds (its output buffer
// already touched once).
double decodificacion_desnuda() {
  static std::vector<unsigned char> pixeles;
  static const std::string bytes = [] {
    std::ifstream f(foto_grande(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }();
  auto una = [&] {
    return banco::decodificacionDesnuda(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), false,
                                        pixeles);
  };
  if (pixeles.empty()) una();
  return una();
}

pid_t lanza_juego(const std::string& foto = {}) {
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
    if (foto.empty())
      execl(ruta.c_str(), ruta.c_str(), static_cast<char*>(nullptr));
    else
      execl(ruta.c_str(), ruta.c_str(), foto.c_str(), static_cast<char*>(nullptr));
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

Medida una_vez(Pantalla& p, const std::string& foto = {}, std::chrono::milliseconds antes_de_pulsar = {}) {
  Medida m;
  const auto inicio = Reloj::now();
  const pid_t pid = lanza_juego(foto);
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

  // A player who looks at the splash for a while before pressing.
  std::this_thread::sleep_for(antes_de_pulsar);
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

template <double Medida::*Campo, bool ConFoto = false, int EsperaMs = 0>
void BM_Arranque(benchmark::State& state) {
  Pantalla p;
  if (!p.abierta()) {
    state.SkipWithError("no hay pantalla: usa bench/startup/mide-arranque.sh");
    return;
  }
  if (access(programa().c_str(), X_OK) != 0) {
    state.SkipWithError(("no existe " + programa()).c_str());
    return;
  }
  if (ConFoto && foto_grande().empty()) {
    state.SkipWithError("no se pudo crear la foto de 24 MP");
    return;
  }
  // With a photo, the starts are set against a bare libjpeg decode of it,
  // the median of five made before them (between starts the game that was
  // just closed may still be ending).
  double desnuda = 0;
  if (ConFoto) {
    std::vector<double> d;
    for (int i = 0; i < 5; ++i) d.push_back(decodificacion_desnuda());
    std::sort(d.begin(), d.end());
    desnuda = d[2];
    state.counters["decodificacion_ms"] = desnuda;
  }
  std::vector<double> veces;
  for (auto _ : state) {
    const Medida m =
        una_vez(p, ConFoto ? foto_grande() : std::string(), std::chrono::milliseconds(EsperaMs));
    if (!m.error.empty()) {
      state.SkipWithError(m.error.c_str());
      break;
    }
    state.SetIterationTime(m.*Campo);
    if (desnuda > 0) veces.push_back(m.*Campo * 1e3 / desnuda);
  }
  if (!veces.empty()) {
    std::sort(veces.begin(), veces.end());
    state.counters["veces_mediana"] = veces[veces.size() / 2];
  }
}

void BM_ArranqueHastaPresentacion(benchmark::State& state) {
  BM_Arranque<&Medida::hasta_presentacion>(state);
}
// The splash of a start with a photo: the photo's decode must not hold it up.
void BM_ArranqueHastaPresentacionConFoto(benchmark::State& state) {
  BM_Arranque<&Medida::hasta_presentacion, true>(state);
}
void BM_PresentacionHastaPrincipal(benchmark::State& state) {
  BM_Arranque<&Medida::hasta_principal>(state);
}

void BM_PresentacionHastaPrincipalConFoto(benchmark::State& state) {
  BM_Arranque<&Medida::hasta_principal, true>(state);
}
// The press two seconds into the splash (it lasts three): the photo has
// been decoded meanwhile, as for a player who does not click at once.
void BM_PresentacionHastaPrincipalConFotoTrasDosSegundos(benchmark::State& state) {
  BM_Arranque<&Medida::hasta_principal, true, 2000>(state);
}

BENCHMARK(BM_ArranqueHastaPresentacion)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArranqueHastaPresentacionConFoto)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentacionHastaPrincipal)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentacionHastaPrincipalConFoto)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PresentacionHastaPrincipalConFotoTrasDosSegundos)
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The toolkit writes the test photo (its JPEG writer is a plug-in).
  QCoreApplication aplicacion(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
