#include "l10n/qml/l10n_qml.h"

#include <gtest/gtest.h>
#include <unicode/ubidi.h>

#include <QCoreApplication>
#include <QHash>
#include <QLocale>
#include <QMetaMethod>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "l10n/l10n.h"
#include "l10n/qml/date_text.h"
#include "tests/l10n/l10n_test_files.h"
#include "tests/support/log_capture.h"

namespace qv {
namespace {

using testing::Json;
using testing::occurrences;
using testing::placed;
using testing::readJson;

// Counts the evaluations of the bindings that call it.
class EvaluationProbe : public QObject {
  Q_OBJECT

 public:
  Q_INVOKABLE void hit(const QString& binding) { ++hits[binding]; }
  QHash<QString, int> hits;
};

// One application, engine and singleton for the whole process, as in the app.
struct QmlWorld {
  QmlWorld() : application(argc, argv), engine(std::make_unique<QQmlEngine>()) {
    qmlRegisterSingletonInstance("Quorvel.L10n", 1, 0, "L10n", &face);
    // A bare root type, so the test needs no QML module beyond its own.
    qmlRegisterType<QObject>("Quorvel.L10nTest", 1, 0, "Holder");
    engine->rootContext()->setContextProperty("probe", &probe);
  }

  int argc = 1;
  char name[11] = "l10n_tests";
  char* argv[2] = {name, nullptr};
  QCoreApplication application;
  L10nQml face;
  EvaluationProbe probe;
  std::unique_ptr<QQmlEngine> engine;
};

QmlWorld& world() {
  // Ended at exit, before the leak check: a live engine's JavaScript heap is not scanned, so what
  // it holds would be reported as leaked.
  static QmlWorld instance;
  return instance;
}

std::unique_ptr<QObject> create(const QByteArray& qml) {
  QQmlComponent component(world().engine.get());
  component.setData("import Quorvel.L10n\nimport Quorvel.L10nTest\n" + qml, QUrl());
  std::unique_ptr<QObject> object(component.create());
  EXPECT_TRUE(object) << component.errorString().toStdString();
  return object;
}

// Reads a key from QML as a screen does: a property, or a call for a parameterised key. String
// arguments are "{name}" and int arguments a marker turned back into "{name}", so the result
// reads like the text with its placeholders.
class KeyReader {
 public:
  KeyReader()
      : object_(create(R"(Holder {
          function text(key, args) {
            const value = L10n[key]
            return typeof value === "function" ? value(...args) : value
          }
        })")) {}

  std::string text(const std::string& key, const Json& parameters, int count = 1) const {
    QVariantList args;
    QList<QPair<QString, QString>> markers;
    for (const auto& [name, type] : parameters.items()) {
      const QString placeholder = QString::fromStdString("{" + name + "}");
      if (type == "int") {
        const int marker = name == "count" ? count : 7000 + static_cast<int>(args.size());
        markers.append({QString::number(marker), placeholder});
        args.append(marker);
      } else {
        args.append(placeholder);
      }
    }
    QString text = QString::fromStdString(call(key, args));
    for (const auto& [marker, placeholder] : markers) text.replace(marker, placeholder);
    return text.toStdString();
  }

  // The key's text for these arguments, as a screen gets it.
  std::string call(const std::string& key, const QVariantList& args) const {
    QVariant result;
    QMetaObject::invokeMethod(object_.get(), "text", Q_RETURN_ARG(QVariant, result),
                              Q_ARG(QVariant, QString::fromStdString(key)), Q_ARG(QVariant, args));
    if (!result.isValid() || result.userType() != QMetaType::QString) return "<no text for " + key + ">";
    return result.toString().toStdString();
  }

 private:
  std::unique_ptr<QObject> object_;
};

TEST(L10nQmlTest, EveryKeyHasItsEnglishTextAndParameters) {
  world().face.setLocale(Locale("en"));
  const KeyReader reader;
  const QMetaObject* meta = world().face.metaObject();
  const Json expected = readJson(QV_TEST_DATA_DIR "/l10n/english_texts.json");
  ASSERT_FALSE(expected.empty());
  for (const auto& entry : expected) {
    const std::string key = entry["key"];
    SCOPED_TRACE(key);
    const Json parameters = entry.value("parameters", Json::object());
    if (parameters.empty()) {
      EXPECT_GE(meta->indexOfProperty(key.c_str()), 0);
    } else {
      QStringList names;
      QList<int> types;
      for (const auto& [name, type] : parameters.items()) {
        names << QString::fromStdString(name);
        types << (type == "int" ? QMetaType::Int : QMetaType::QString);
      }
      bool found = false;
      for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() != QByteArray::fromStdString(key + "Text")) continue;
        found = true;
        QStringList actualNames;
        QList<int> actualTypes;
        for (int p = 0; p < method.parameterCount(); ++p) {
          actualNames << QString::fromUtf8(method.parameterNames().at(p));
          actualTypes << method.parameterType(p);
        }
        EXPECT_EQ(actualNames, names);
        EXPECT_EQ(actualTypes, types);
      }
      EXPECT_TRUE(found);
    }
    if (entry.contains("one")) {
      EXPECT_EQ(reader.text(key, parameters, 1), entry["one"]);
      EXPECT_EQ(reader.text(key, parameters, 2), entry["other"]);
    } else {
      EXPECT_EQ(reader.text(key, parameters), entry["text"]);
    }
  }
}

std::string replaced(std::string text, const std::string& placeholder, const std::string& value) {
  for (auto at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size())) {
    text.replace(at, placeholder.size(), value);
  }
  return text;
}

TEST(L10nQmlTest, EveryLanguageAnswersWithTheTextsOfItsDataFile) {
  const KeyReader reader;
  const Json english = readJson(QV_L10N_DATA_DIR "/en.json");
  for (const Locale& locale : L10n::supportedLocales()) {
    const std::string code = locale.languageCode();
    SCOPED_TRACE(code);
    world().face.setLocale(Locale(code));
    ASSERT_EQ(world().face.localeName().toStdString(), code);
    const Json texts = readJson(QV_L10N_DATA_DIR "/" + code + ".json");
    for (const auto& [key, value] : texts.items()) {
      const Json& template_ = english.at(key);
      const Json parameters =
          template_.is_object() ? template_.value("parameters", Json::object()) : Json::object();
      // en.json holds a parameterised text as {"text", "parameters"}, a plural one as forms.
      // A plural key read with the count 1: its "one" form, or "other" in a language without one.
      const Json& text = !value.is_object()        ? value
                         : value.contains("one")   ? value["one"]
                         : value.contains("other") ? value["other"]
                                                   : value["text"];
      std::string expected = text;
      for (const auto& [name, type] : parameters.items()) {
        expected = replaced(expected, "{" + name + "}", placed(code, "{" + name + "}"));
      }
      EXPECT_EQ(reader.text(key, parameters, 1), expected) << key;
    }
  }
  world().face.setLocale(Locale("en"));
}

// The CLDR cardinal category of the counts 0, 1, 2, 5, 21 and 100 in each language.
const std::map<std::string, std::vector<std::string>>& categoriesOfSampleCounts() {
  static const std::vector<std::string> oneOther = {"other", "one", "other", "other", "other", "other"};
  static const std::vector<std::string> oneOfZeroAndOne = {"one", "one", "other", "other", "other", "other"};
  static const std::vector<std::string> otherOnly(6, "other");
  static const std::map<std::string, std::vector<std::string>> table = {
      {"ar", {"zero", "one", "two", "few", "many", "other"}},
      {"bn", oneOfZeroAndOne},
      {"de", oneOther},
      {"en", oneOther},
      {"es", oneOther},
      {"fr", oneOfZeroAndOne},
      {"hi", oneOfZeroAndOne},
      {"hu", oneOther},
      {"id", otherOnly},
      {"it", oneOther},
      {"ja", otherOnly},
      {"ko", otherOnly},
      {"mr", oneOther},
      {"pt", oneOfZeroAndOne},
      {"ro", {"few", "one", "few", "few", "other", "other"}},
      {"ru", {"many", "one", "few", "many", "one", "many"}},
      {"ta", oneOther},
      {"te", oneOther},
      {"tr", oneOther},
      {"ur", oneOther},
      {"vi", otherOnly},
      {"zh", otherOnly},
  };
  return table;
}

// Real arguments in every language: each string and int argument shows up exactly once, no
// placeholder is left, and a plural key answers with the form of the count's category, holding
// the count where that form does.
TEST(L10nQmlTest, EveryLanguageKeepsTheArgumentsOfEveryParameterisedKey) {
  const KeyReader reader;
  const Json english = readJson(QV_L10N_DATA_DIR "/en.json");
  const std::vector<int> sampleCounts = {0, 1, 2, 5, 21, 100};
  for (const Locale& locale : L10n::supportedLocales()) {
    const std::string code = locale.languageCode();
    ASSERT_TRUE(categoriesOfSampleCounts().contains(code)) << code;
    world().face.setLocale(Locale(code));
    const Json texts = readJson(QV_L10N_DATA_DIR "/" + code + ".json");
    for (const auto& [key, value] : english.items()) {
      if (!value.is_object()) continue;
      const std::string plural = value.value("plural", "");
      const std::vector<int> counts = plural.empty() ? std::vector<int>{0} : sampleCounts;
      for (std::size_t c = 0; c < counts.size(); ++c) {
        const int count = counts[c];
        SCOPED_TRACE(code + " " + key + " " + std::to_string(count));
        QVariantList args;
        std::vector<std::string> samples;
        std::vector<std::pair<std::string, std::string>> filled;  // placeholder, argument
        for (const auto& [name, type] : value["parameters"].items()) {
          if (name == plural) {
            args.append(count);
            filled.emplace_back("{" + name + "}", std::to_string(count));
          } else if (type == "int") {
            args.append(4817);
            samples.push_back("4817");
            filled.emplace_back("{" + name + "}", samples.back());
          } else {
            samples.push_back("Zoë \"" + name + "\" (7)");
            args.append(QString::fromStdString(samples.back()));
            filled.emplace_back("{" + name + "}", samples.back());
          }
        }
        const std::string text = reader.call(key, args);
        EXPECT_FALSE(text.empty());
        for (const auto& sample : samples) EXPECT_EQ(occurrences(text, sample), 1u) << text;
        for (const auto& [name, type] : value["parameters"].items()) {
          EXPECT_EQ(text.find("{" + name + "}"), std::string::npos) << text;
        }
        if (plural.empty()) continue;
        const std::string form = categoriesOfSampleCounts().at(code)[c];
        ASSERT_TRUE(texts[key].contains(form)) << form;
        std::string expected = texts[key][form];
        const bool carriesCount = expected.find("{" + plural + "}") != std::string::npos;
        for (const auto& [placeholder, argument] : filled)
          expected = replaced(expected, placeholder, placed(code, argument));
        EXPECT_EQ(text, expected) << form;
        if (carriesCount) {
          EXPECT_NE(text.find(std::to_string(count)), std::string::npos) << text;
        }
      }
    }
  }
  world().face.setLocale(Locale("en"));
}

TEST(L10nQmlTest, BindingsFollowALanguageSwitch) {
  QmlWorld& w = world();
  w.face.setLocale(Locale("en"));
  w.probe.hits.clear();
  const auto object = create(R"(Holder {
    property string title: { probe.hit("title"); return L10n.settingsLabel }
    property string scoring: { probe.hit("scoring"); return L10n.participantScoring("Bob") }
    property string caption: { probe.hit("caption"); return L10n.scoreWinsLabel(1) }
    property string identifier: L10n.id
    property string language: L10n.localeName
  })");
  ASSERT_TRUE(object);
  EXPECT_EQ(object->property("identifier").toString(), "ID");
  EXPECT_EQ(object->property("caption").toString(), "Wins");

  struct Step {
    QString tag;
    std::string shown;  // the language the texts are in afterwards
    int evaluations;    // of each binding, since creation
  };
  const std::vector<Step> steps = {
      {"de", "de", 2},     // a new language re-evaluates every binding
      {"de_AT", "de", 2},  // the same language does not
      {"nl", "ar", 3},     // an unsupported one falls back to the first language
      {"en_US", "en", 4},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.tag.toStdString());
    w.face.setLocale(Locale::fromTag(step.tag.toStdString()));
    const auto l10n = lookupL10n(Locale(step.shown));
    EXPECT_EQ(object->property("language").toString().toStdString(), step.shown);
    EXPECT_EQ(object->property("title").toString().toStdString(), l10n->settingsLabel());
    EXPECT_EQ(object->property("scoring").toString().toStdString(), l10n->participantScoring("Bob"));
    EXPECT_EQ(object->property("caption").toString().toStdString(), l10n->wins());
    for (const char* binding : {"title", "scoring", "caption"}) {
      EXPECT_EQ(w.probe.hits.value(binding), step.evaluations) << binding;
    }
  }
}

// A line that opens with a name or the English "Leg"/"Set" reads in its language's direction: right
// to left in Arabic and Urdu, where the bare text would be laid out left to right from its first
// Latin letter, and unchanged elsewhere.
TEST(L10nQmlTest, TextsOpeningWithALatinWordReadInTheLanguagesDirection) {
  QmlWorld& w = world();
  const auto object = create(R"(Holder {
    property string lines: [L10n.inTextDirection("Ann, Bob " + L10n.alreadyInTeam),
                            L10n.inTextDirection("\"Ann\" " + L10n.wonTheMatch),
                            L10n.inTextDirection(L10n.participantScoring("Ann")),
                            L10n.inTextDirection(L10n.legFinished),
                            L10n.inTextDirection(L10n.setFinished)].join("\n")
  })");
  ASSERT_TRUE(object);
  const QString mark(QChar(0x200F));
  for (const Locale& locale : L10n::supportedLocales()) {
    const std::string code = locale.languageCode();
    SCOPED_TRACE(code);
    w.face.setLocale(locale);
    const auto l10n = lookupL10n(locale);
    const bool rightToLeft = code == "ar" || code == "ur";
    const QStringList bare = {QString::fromStdString("Ann, Bob " + l10n->alreadyInTeam()),
                              QString::fromStdString("\"Ann\" " + l10n->wonTheMatch()),
                              QString::fromStdString(l10n->participantScoring("Ann")),
                              QString::fromStdString(l10n->legFinished()),
                              QString::fromStdString(l10n->setFinished())};
    const QStringList lines = object->property("lines").toString().split('\n');
    ASSERT_EQ(lines.size(), bare.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].isRightToLeft(), rightToLeft) << lines[i].toStdString();
      EXPECT_EQ(lines[i], rightToLeft ? mark + bare[i] : bare[i]);
    }
    // Without the mark the Urdu notice would read from the wrong end.
    if (code == "ur") {
      EXPECT_FALSE(bare[3].isRightToLeft());
    }
  }
  w.face.setLocale(Locale("en"));
}

// A right-to-left language mirrors the match card, whose thrower's badge then stands in the top-left
// corner: the tour's hint names that corner in every such language, and a new one needs its words here.
TEST(L10nQmlTest, TheBadgeHintNamesTheCornerTheMirroredCardShows) {
  QmlWorld& w = world();
  const std::map<std::string, std::pair<std::string, std::string>> leftAndRight = {
      {"ar", {" اليسرى ", " اليمنى "}},
      {"ur", {" بائیں ", " دائیں "}},
  };
  std::set<std::string> rightToLeft;
  for (const Locale& locale : L10n::supportedLocales()) {
    w.face.setLocale(locale);
    if (!w.face.rightToLeft()) continue;
    const std::string code = locale.languageCode();
    rightToLeft.insert(code);
    ASSERT_TRUE(leftAndRight.contains(code))
        << code << " reads right to left: add its words for left and right";
    const auto& [left, right] = leftAndRight.at(code);
    const std::string hint = lookupL10n(locale)->activePlayerBadgeHint();
    EXPECT_NE(hint.find(left), std::string::npos) << code << ": " << hint;
    EXPECT_EQ(hint.find(right), std::string::npos) << code << ": " << hint;
  }
  w.face.setLocale(Locale("en"));
  EXPECT_EQ(rightToLeft, (std::set<std::string>{"ar", "ur"}));
}

// One answer to whether a language reads from the right: the texts', the window's mirroring and the
// isolate QML puts around a name it joins into a line, the same isolate a translated line keeps its
// argument in.
TEST(L10nQmlTest, ALanguageReadingFromTheRightMirrorsAndIsolatesAsItsLinesDo) {
  QmlWorld& w = world();
  const auto object = create(R"(Holder {
    property bool mirrored: L10n.rightToLeft
    property string name: L10n.isolated("Ann")
  })");
  ASSERT_TRUE(object);
  const QString isolated = QChar(0x2068) + QStringLiteral("Ann") + QChar(0x2069);
  for (const Locale& locale : L10n::supportedLocales()) {
    const std::string code = locale.languageCode();
    SCOPED_TRACE(code);
    w.face.setLocale(locale);
    const auto l10n = lookupL10n(locale);
    const bool rightToLeft = code == "ar" || code == "ur";
    EXPECT_EQ(l10n->rightToLeft(), rightToLeft);
    EXPECT_EQ(object->property("mirrored").toBool(), rightToLeft);
    const QString name = object->property("name").toString();
    EXPECT_EQ(name, rightToLeft ? isolated : QStringLiteral("Ann"));
    EXPECT_TRUE(QString::fromStdString(l10n->playerAlreadyAdded("Ann")).contains(name));
  }
  w.face.setLocale(Locale("en"));
}

// A date reads as the app's language writes it, its words, its order and its punctuation, whatever the
// system's, always in the Latin digits of the counts and scores beside it: a binding follows a switch of
// the language, and one call serves a date, a day of the month and a time.
TEST(L10nQmlTest, DatesReadInTheAppsLanguageNotTheSystems) {
  QmlWorld& w = world();
  const QLocale system;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  w.face.setLocale(Locale("en"));
  const auto object = create(R"(Holder {
    property date at: new Date(2026, 11, 25, 9, 5)
    property string day: L10n.formatDate(at, "yMMMd")
    property string first: L10n.formatDate(new Date(2026, 11, 1), "MMMd")
    property string time: L10n.formatDate(at, "Hm")
  })");
  ASSERT_TRUE(object);
  const struct {
    const char* language;
    const char* day;
    const char* first;  // 1 December as the chart's axis writes it
    const char* time;
  } cases[] = {
      {"en", "25 Dec 2026", "1 Dec", "09:05"},
      {"de", "25. Dez. 2026", "1. Dez.", "09:05"},
      {"zh", "2026年12月25日", "12月1日", "09:05"},
      {"ja", "2026年12月25日", "12月1日", "9:05"},
      {"ko", "2026년 12월 25일", "12월 1일", "09:05"},
      {"hu", "2026. dec. 25.", "dec. 1.", "9:05"},
      {"vi", "25 thg 12, 2026", "1 thg 12", "9:05"},
      {"ru", "25 дек. 2026\u202fг.", "1 дек.", "09:05"},
      {"ar", "25 ديسمبر 2026", "1 ديسمبر", "09:05"},
      {"bn", "25 ডিসে, 2026", "1 ডিসে", "09:05"},
      {"mr", "25 डिसें, 2026", "1 डिसें", "9:05"},
      // Tamil's own day of a month puts the month first; the axis takes the full date's order.
      {"ta", "25 டிச., 2026", "1 டிச.", "09:05"},
      {"te", "25, డిసెం 2026", "1 డిసెం", "09:05"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    w.face.setLocale(Locale(c.language));
    EXPECT_EQ(object->property("day").toString().toStdString(), c.day);
    EXPECT_EQ(object->property("first").toString().toStdString(), c.first);
    EXPECT_EQ(object->property("time").toString().toStdString(), c.time);
  }
  w.face.setLocale(Locale("en"));
  QLocale::setDefault(system);
}

// A month title and a weekday stand alone in the date picker: they open with a capital where the
// language writes one so, and keep their small letter where it does not.
TEST(L10nQmlTest, AWordStandingAloneIsWrittenAsItStandsAlone) {
  QmlWorld& w = world();
  const auto object = create(R"(Holder {
    property string month: L10n.formatDate(new Date(2026, 11, 1), "yMMMM")
    property string sunday: L10n.formatDate(new Date(2026, 11, 27), "EEE")
  })");
  ASSERT_TRUE(object);
  const struct {
    const char* language;
    const char* month;
    const char* sunday;
  } cases[] = {
      {"es", "Diciembre de 2026", "Dom"}, {"ru", "Декабрь 2026\u202fг.", "Вс"},
      {"fr", "Décembre 2026", "Dim."},    {"it", "Dicembre 2026", "Dom"},
      {"pt", "dezembro de 2026", "Dom."}, {"ro", "decembrie 2026", "dum."},
      {"de", "Dezember 2026", "So"},      {"en", "December 2026", "Sun"},
      {"hu", "2026. december", "V"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    w.face.setLocale(Locale(c.language));
    EXPECT_EQ(object->property("month").toString().toStdString(), c.month);
    EXPECT_EQ(object->property("sunday").toString().toStdString(), c.sunday);
  }
  w.face.setLocale(Locale("en"));
}

// Where ICU cannot set up a language's dates (here for a calendar it does not know), a date is still
// written, with the app's fixed pattern for its skeleton in the language's words and Latin digits, and
// the log says so once.
TEST(L10nQmlTest, ADateICUCannotSetUpIsWrittenInTheFixedPatternAndSaidOnce) {
  const QDateTime at(QDate(2026, 12, 25), QTime(9, 5));
  const struct {
    const char* language;
    const char16_t* skeleton;
    const char* text;
  } cases[] = {
      {"de@calendar=none", u"yMMMd", "25 Dez. 2026"},
      {"de@calendar=none", u"MMMd", "25 Dez."},
      {"de@calendar=none", u"Hm", "09:05"},
      {"es@calendar=none", u"yMMMM", "diciembre 2026"},
      {"ar@calendar=none", u"yMMMd", "25 ديسمبر 2026"},
  };
  testing::LogCapture log;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    EXPECT_EQ(dateText(at, c.skeleton, c.language).toStdString(), c.text);
    EXPECT_EQ(dateText(at, c.skeleton, c.language).toStdString(), c.text) << "and again, from the cache";
  }
  EXPECT_EQ(occurrences(log.messages(), "ICU could not set up"), 1u) << log.messages();
}

// The visual order of a line as the screen draws it (ICU's bidi algorithm, the one Qt uses),
// in the paragraph direction of its language.
QString visualOrder(const QString& line, bool rightToLeft) {
  UErrorCode status = U_ZERO_ERROR;
  UBiDi* bidi = ubidi_open();
  ubidi_setPara(bidi, reinterpret_cast<const UChar*>(line.utf16()), static_cast<int32_t>(line.size()),
                rightToLeft ? UBIDI_RTL : UBIDI_LTR, nullptr, &status);
  QString visual(line.size(), QChar());
  const int32_t length =
      ubidi_writeReordered(bidi, reinterpret_cast<UChar*>(visual.data()), static_cast<int32_t>(visual.size()),
                           UBIDI_REMOVE_BIDI_CONTROLS, &status);
  ubidi_close(bidi);
  EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  visual.truncate(length);
  return visual;
}

// A folder path inside a translated line is drawn whole, its leading "/" where it belongs: in
// Arabic and Urdu the bare slash sits between a right-to-left word and a Latin letter and would be
// drawn at the path's far end, and the line's own isolate of its argument is all it takes.
TEST(L10nQmlTest, AFolderPathInALineReadsWholeInEveryLanguage) {
  QmlWorld& w = world();
  const QString folder = "/home/ann/.local/share/Quorvel/store-damaged-20261219";
  const auto object = create(R"(Holder {
    property string folder: ""
    property string line: L10n.damagedFileKept(folder)
  })");
  ASSERT_TRUE(object);
  object->setProperty("folder", folder);
  for (const Locale& locale : L10n::supportedLocales()) {
    const std::string code = locale.languageCode();
    SCOPED_TRACE(code);
    w.face.setLocale(locale);
    const bool rightToLeft = code == "ar" || code == "ur";
    const QString line = object->property("line").toString();
    EXPECT_TRUE(visualOrder(line, rightToLeft).contains(folder)) << line.toStdString();
    if (!rightToLeft) {
      EXPECT_EQ(line.toStdString(), lookupL10n(locale)->damagedFileKept(folder.toStdString()));
    }
  }
  w.face.setLocale(Locale("en"));
}

// Whatever is put into a translated line keeps its own order there without help from the caller: a
// path, a file name or a name that opens with a number, in every language, Arabic and Urdu among them.
TEST(L10nQmlTest, AnArgumentInALineKeepsItsOwnOrderInEveryLanguage) {
  struct Case {
    const char* argument;
    std::string (*line)(const L10n&, const std::string&);
  };
  const Case cases[] = {
      {"/home/ann/.local/share/Quorvel/store-damaged-20261219",
       [](const L10n& l, const std::string& a) { return l.damagedFileKept(a); }},
      {"2026-12-19 store.mdb", [](const L10n& l, const std::string& a) { return l.damagedFileKept(a); }},
      {"180 Club", [](const L10n& l, const std::string& a) { return l.playerAlreadyAdded(a); }},
      {"-3 Ann", [](const L10n& l, const std::string& a) { return l.noGamesFound(a); }},
  };
  for (const Locale& locale : L10n::supportedLocales()) {
    const std::string code = locale.languageCode();
    SCOPED_TRACE(code);
    const bool rightToLeft = code == "ar" || code == "ur";
    const auto l10n = lookupL10n(locale);
    for (const Case& c : cases) {
      const QString line = QString::fromStdString(c.line(*l10n, c.argument));
      EXPECT_TRUE(visualOrder(line, rightToLeft).contains(QString::fromUtf8(c.argument)))
          << c.argument << ": " << line.toStdString();
    }
  }
}

}  // namespace
}  // namespace qv

#include "l10n_qml_test.moc"
