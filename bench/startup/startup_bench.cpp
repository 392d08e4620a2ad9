// Starts the app and a bare Qt Quick Material window offscreen, one after the other, 15 rounds
// (each round starts with the next one), and prints the medians of the time from starting the
// process to its first drawn frame and of its resident memory at that frame, and their ratios to
// the bare window's. The app runs in a temporary home that one untimed start of each fills first,
// as a returning user's would be. Arguments name other builds of the app to time in its place,
// side by side in the same rounds; --rounds=N sets the rounds. Then the build's own app, in the same
// number of rounds, in turn in two homes whose store holds 5,000 games of a returning player, put
// back before every start: saved with the game rows' stamp (first_frame_ms_stamped) and as a
// revision before the stamp saved them (first_frame_ms_unstamped), which the app stamps in the
// background once its store is open.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

struct Start {
  double firstFrameMs = 0;
  double rssMib = 0;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

std::optional<Start> start(const QString& program, const QProcessEnvironment& environment) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::SeparateChannels);
  process.setStandardErrorFile(QProcess::nullDevice());
  QElapsedTimer clock;
  clock.start();
  process.start(program, {});
  std::optional<Start> result;
  QByteArray output;
  while (!result && process.waitForReadyRead(60000)) {
    output += process.readAllStandardOutput();
    const qsizetype at = output.indexOf("first_frame rss_kib=");
    const qsizetype end = output.indexOf('\n', at);
    if (at < 0 || end < 0) continue;
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    const QByteArray kib = output.mid(at + 20, end - at - 20);
    result = Start{ms, kib.toDouble() / 1024.0};
  }
  if (!process.waitForFinished(60000)) process.kill();
  if (!result) std::fprintf(stderr, "%s reported no first frame\n", qPrintable(program));
  return result;
}

constexpr int kStoreGames = 5000;

// A home the app has started in once, whose store is put back from `from` before each start.
struct StoreHome {
  QTemporaryDir home;
  QProcessEnvironment environment;
  QString store;

  bool putBack(const QString& from) const {
    QDir(store).removeRecursively();
    QDir().mkpath(store);
    for (const QString& name : QDir(from).entryList(QDir::Files)) {
      if (name == QLatin1String("lock.mdb")) continue;
      if (!QFile::copy(QDir(from).filePath(name), QDir(store).filePath(name))) return false;
    }
    return true;
  }
};

// Where the app keeps its store under `home` (its data location, as the host names it).
QString storeIn(const QString& home) {
  return QDir(home).filePath(QStringLiteral(".local/share/Kestrova/Quorvel/obx_db"));
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  QTemporaryDir home;
  if (!home.isValid()) return 1;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name :
       {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
    environment.remove(QString::fromLatin1(name));
  environment.insert(QStringLiteral("HOME"), home.path());
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("QUORVEL_EXIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
  environment.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));

  // The apps named on the command line (the build's own by default), then the bare window.
  int rounds = 15;
  QStringList programs;
  for (int k = 1; k < argc; ++k) {
    const QString argument = QString::fromLocal8Bit(argv[k]);
    if (argument.startsWith(QLatin1String("--rounds="))) {
      rounds = std::max(1, argument.mid(9).toInt());
    } else {
      programs << argument;
    }
  }
  if (programs.isEmpty()) programs << QStringLiteral(QV_APP_EXECUTABLE);
  programs << QStringLiteral(QV_BARE_EXECUTABLE);
  const int count = int(programs.size());
  for (const QString& program : programs) {
    if (!start(program, environment)) return 1;
  }
  std::vector<std::vector<double>> ms(count), mib(count);
  for (int round = 0; round < rounds; ++round) {
    // Each round starts with the next program, so that none always runs first.
    for (int k = 0; k < count; ++k) {
      const int which = (round + k) % count;
      const std::optional<Start> result = start(programs[which], environment);
      if (!result) return 1;
      ms[which].push_back(result->firstFrameMs);
      mib[which].push_back(result->rssMib);
    }
  }

  // The returning player's stores, with and without the stamp, in homes of their own.
  QTemporaryDir stores;
  const QString stampedStore = stores.filePath(QStringLiteral("stamped"));
  const QString unstampedStore = stores.filePath(QStringLiteral("unstamped"));
  const QString games = QString::number(kStoreGames);
  if (QProcess::execute(QStringLiteral(QV_STORE_EXECUTABLE), {stampedStore, games, QStringLiteral("1")}) !=
          0 ||
      QProcess::execute(QStringLiteral(QV_STORE_EXECUTABLE), {unstampedStore, games, QStringLiteral("0")}) !=
          0)
    return 1;
  const QString storesOf[2] = {stampedStore, unstampedStore};
  StoreHome homes[2];
  for (StoreHome& h : homes) {
    h.environment = environment;
    h.environment.insert(QStringLiteral("HOME"), h.home.path());
    if (!start(QStringLiteral(QV_APP_EXECUTABLE), h.environment)) return 1;
    h.store = storeIn(h.home.path());
  }
  std::vector<double> storeMs[2];
  for (int round = 0; round < rounds; ++round) {
    for (int k = 0; k < 2; ++k) {
      const int which = (round + k) % 2;
      if (!homes[which].putBack(storesOf[which])) return 1;
      const std::optional<Start> result = start(QStringLiteral(QV_APP_EXECUTABLE), homes[which].environment);
      if (!result) return 1;
      storeMs[which].push_back(result->firstFrameMs);
    }
  }

  const double bareMs = median(ms[count - 1]), bareMib = median(mib[count - 1]);
  for (int which = 0; which + 1 < count; ++which) {
    const double appMs = median(ms[which]), appMib = median(mib[which]);
    if (count > 2) std::printf("app=%s\n", qPrintable(programs[which]));
    std::printf("first_frame_ms=%.1f bare_first_frame_ms=%.1f rss_mib=%.1f bare_rss_mib=%.1f\n", appMs,
                bareMs, appMib, bareMib);
    std::printf("first_frame_ratio=%.2f rss_ratio=%.2f rounds=%d\n", appMs / bareMs, appMib / bareMib,
                rounds);
  }
  std::printf("first_frame_ms_stamped=%.1f first_frame_ms_unstamped=%.1f store_games=%d\n",
              median(storeMs[0]), median(storeMs[1]), kStoreGames);
  return 0;
}
