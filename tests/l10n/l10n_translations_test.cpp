/*
 * Holds the translated texts to the English ones and to rules fixed per language. The first test
 * reads the JSON files and compares them key by key with English; the others ask lookupL10n for a
 * language's object and judge the strings that come out with their arguments filled in. The first
 * two tests loop over the supported languages, so a new one is checked at once, while the later
 * ones work from tables that need rows for it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "l10n/l10n.h"
#include "tests/l10n/l10n_test_files.h"

namespace qv {
namespace {

using testing::Json;
using testing::occurrences;
using testing::placed;
using testing::readJson;

// Derived from the supported locales, so a new language enters the loops without an edit here.
// English is the side the others are compared with.
std::vector<std::string> translatedLanguages() {
  std::vector<std::string> codes;
  for (const Locale& locale : L10n::supportedLocales()) {
    if (locale.languageCode() != "en") codes.push_back(locale.languageCode());
  }
  return codes;
}

// The texts of one key as {form: text}: "text" for a plain key, one per plural category for a
// plural one.
Json formsOf(const Json& value) {
  // The inner braces hold a string and a value, so the library builds an object with the key
  // "text" and not an array.
  if (value.is_string()) return Json{{"text", value}};
  // Such an object may carry other fields beside its text. Returning here keeps them from being
  // compared as if they were forms.
  if (value.contains("text")) return Json{{"text", value["text"]}};
  // Copied because the value belongs to the caller's document. The two entries removed are not
  // texts; erasing a name that is absent does nothing.
  Json forms = value;
  forms.erase("plural");
  forms.erase("parameters");
  return forms;
}

// The English text a form translates: the "one" form for "one", the "other" form for every other
// category.
const Json& englishFormFor(const Json& englishForms, const std::string& form) {
  // A Russian "few" has no English counterpart and is held against "other". If English is plain
  // but the translation has plural forms, at("other") throws and the test fails. The result refers
  // into englishForms, which must outlive it.
  return englishForms.contains(form) ? englishForms.at(form) : englishForms.at("other");
}

// A text left in English by mistake: every key of every language differs from English, except
// the keys that tests/data/l10n/same_as_english.json names for it ("all" for every language).
// A listed key that has since been translated fails too, so the list stays exact.
TEST(L10nTranslationsTest, OnlyTheListedTextsStayEnglish) {
  const Json english = readJson(QV_L10N_DATA_DIR "/en.json");
  const Json same = readJson(QV_TEST_DATA_DIR "/l10n/same_as_english.json");
  const std::set<std::string> everyLanguage = same.at("all").get<std::set<std::string>>();
  // A misspelt key or language on the list would excuse nothing and go unnoticed.
  const std::vector<std::string> languages = translatedLanguages();
  for (const auto& [code, keys] : same.items()) {
    EXPECT_TRUE(code == "all" || std::ranges::find(languages, code) != languages.end()) << code;
    for (const auto& key : keys) EXPECT_TRUE(english.contains(key)) << code << ": " << key;
  }
  for (const std::string& code : translatedLanguages()) {
    SCOPED_TRACE(code);
    // Each language needs its entry, even if the list in it is empty. The assertion ends the whole
    // test, because same.at(code) below would throw without the entry.
    ASSERT_TRUE(same.contains(code));
    const auto listed = same.at(code).get<std::set<std::string>>();
    const Json texts = readJson(QV_L10N_DATA_DIR "/" + code + ".json");
    // English decides which keys are looked at, and texts.at throws when the translation lacks
    // one, which also fails the test.
    for (const auto& [key, value] : english.items()) {
      const Json englishForms = formsOf(value);
      const Json forms = formsOf(texts.at(key));
      // Two flags, because a plural key can match English in some forms only. With "one"
      // translated and "other" still English, anyEqual is true and allEqual false: that passes for
      // a listed key and fails for an unlisted one or one under "all".
      bool anyEqual = false;
      bool allEqual = true;
      for (const auto& [form, text] : forms.items()) {
        if (englishFormFor(englishForms, form) == text) {
          anyEqual = true;
        } else {
          allEqual = false;
        }
      }
      // The common list is asked first, so a key that stands in both lists must match English in
      // each of its forms, not just in one.
      if (everyLanguage.contains(key)) {
        EXPECT_TRUE(allEqual) << key << " must stay English";
      } else if (listed.contains(key)) {
        EXPECT_TRUE(anyEqual) << key << " is translated now: take it off the list";
      } else {
        EXPECT_FALSE(anyEqual) << key << " is still English: " << forms.dump();
      }
    }
  }
}

// The shapes every translation keeps: fixed words, where the arguments sit, line breaks, and the
// twin keys that share an English text but not a translation.
TEST(L10nTranslationsTest, TranslationsKeepTheirFixedShapes) {
  const std::string player = "Ann";
  const std::string team = "Reds";
  // In these languages the question about deleting 37 teams prints the number; in the others it
  // must not. The check below fails in either direction.
  const std::set<std::string> countInOtherForm = {"de", "fr", "hu", "ro"};
  // Languages whose only plural category is "other" answer every count alike.
  const std::set<std::string> sameForms = {"id", "ja", "ko", "vi", "zh"};
  for (const std::string& code : translatedLanguages()) {
    SCOPED_TRACE(code);
    const auto l10n = lookupL10n(Locale(code));
    // The German text alone runs without a break; the others have exactly one. The u suffix keeps
    // the comparison with std::size_t free of mixed signs.
    EXPECT_EQ(occurrences(l10n->x01Description(), "\n"), code == "de" ? 0u : 1u);
    EXPECT_EQ(occurrences(l10n->cricketDescription(), "\n"), 0u);
    EXPECT_EQ(occurrences(l10n->atcDescription(), "\n"), 0u);
    EXPECT_NE(l10n->dartsPerLeg().find("/ "), std::string::npos) << l10n->dartsPerLeg();
    if (code == "ar") {
      EXPECT_FALSE(l10n->legFinished().starts_with("Leg"));
      EXPECT_NE(l10n->legFinished().find("Leg"), std::string::npos);
      EXPECT_NE(l10n->setFinished().find("Set"), std::string::npos);
    } else {
      EXPECT_TRUE(l10n->legFinished().starts_with("Leg")) << l10n->legFinished();
      EXPECT_TRUE(l10n->setFinished().starts_with("Set")) << l10n->setFinished();
    }
    // Three separate full stops are meant; the single ellipsis character would not match.
    EXPECT_TRUE(l10n->messagePlaceholder().ends_with("..."));
    EXPECT_TRUE(l10n->directSubmissionFailed().ends_with("..."));
    EXPECT_NE(l10n->emailPlaceholder().find('@'), std::string::npos);

    const std::pair<std::string, std::string> twins[] = {
        {l10n->removeLastScoreHint(), l10n->removeLastScoreHintAlt()},
        {l10n->matchStatsHint(), l10n->matchStatsHintAlt()},
        {l10n->scoreLogHint(), l10n->scoreLogHintAlt()},
        {l10n->scoreLog(), l10n->scoreLogAlt()},
        {l10n->filter(), l10n->filterAlt()},
        {l10n->custom(), l10n->customAlt()},
    };
    for (const auto& [text, alt] : twins) EXPECT_NE(text, alt);

    const std::string open = code == "ja" ? "「" : "\"";
    const std::string close = code == "ja" ? "」" : "\"";
    const std::string inTeam = l10n->playerAlreadyInTeam(player, team);
    // The quotation marks stand outside the isolates: in Arabic the order is quote, U+2068, Reds,
    // U+2069, quote. For languages other than Arabic and Urdu placed() returns the name as it is.
    const std::string quotedTeam = open + placed(code, team) + close;
    EXPECT_NE(inTeam.find(open + placed(code, player) + close), std::string::npos) << inTeam;
    // True only if the line stops right at the closing quote; a full stop after it makes this
    // false. Languages outside the set below must not end this way, so rewording a line may mean
    // moving its code.
    const bool teamCloses = inTeam.ends_with(quotedTeam);
    const std::set<std::string> teamClosesIn = {"de", "es", "fr", "id", "it", "pt", "ro", "ru", "vi"};
    EXPECT_EQ(teamCloses, teamClosesIn.contains(code)) << inTeam;
    const std::string added = l10n->playerAlreadyAdded(player);
    EXPECT_NE(added.find(open + placed(code, player) + close), std::string::npos) << added;

    const std::string noGames = l10n->noGamesFound("X01");
    const std::set<std::string> nameFirst = {"ja", "ko", "ta", "te", "tr"};
    EXPECT_EQ(noGames.starts_with(placed(code, "X01")), nameFirst.contains(code)) << noGames;
    // In Arabic the name comes last, so the line ends with the closing isolate, which placed()
    // adds to the expectation too.
    EXPECT_EQ(noGames.ends_with(placed(code, "X01")), code == "ar") << noGames;
    const std::string players = l10n->maxPlayersReached(4);
    // The limit goes in as a number and is looked for as "4", so languages with digits of their
    // own must print this one too. Korean must not end with it.
    EXPECT_EQ(players.ends_with(placed(code, "4")), code != "ko") << players;

    const std::string teams = l10n->confirmDeleteSelectedTeamsQuestion(37);
    EXPECT_EQ(teams.find("37") != std::string::npos, countInOtherForm.contains(code)) << teams;
    // None of the languages in sameForms is in countInOtherForm, so no number tells their two
    // questions apart. In the others the texts for 1 and 37 must differ.
    EXPECT_EQ(l10n->confirmDeleteSelectedPlayersQuestion(1) == l10n->confirmDeleteSelectedPlayersQuestion(37),
              sameForms.contains(code));
  }
}

// Where single languages put their arguments, fixed words and punctuation.
TEST(L10nTranslationsTest, ArgumentsSitWhereTheirLanguagePutsThem) {
  using Text = std::function<std::string(const L10n&)>;
  const std::string address = "help@example.org";
  const Text inTeam = [](const L10n& l) { return l.playerAlreadyInTeam("Ann", "Reds"); };
  const Text added = [](const L10n& l) { return l.playerAlreadyAdded("Ann"); };
  const Text email = [&](const L10n& l) { return l.emailClientOpenFailed(address); };
  const Text selections = [](const L10n& l) { return l.maxSelectionsReached(8); };
  const auto startsWith = [](std::string part) {
    // Captures by copy: part is gone once the outer lambda has returned, and the inner one is
    // called later, from the table.
    return [=](const std::string& t) { return t.starts_with(part); };
  };
  const auto endsWith = [](std::string part) {
    return [=](const std::string& t) { return t.ends_with(part); };
  };
  const auto holds = [](std::string part) {
    return [=](const std::string& t) { return t.find(part) != std::string::npos; };
  };
  struct Case {
    std::string code;
    Text text;
    std::function<bool(const std::string&)> expected;
  };
  // Each row fixes one detail. Hungarian puts A(z) before the name in the team line but starts the
  // other line with the name itself; Chinese has a space on both sides of the 8. The Arabic rows
  // write out the isolates instead of calling placed().
  const std::vector<Case> cases = {
      {"ko", inTeam, startsWith("\"Ann\"")},
      {"tr", inTeam, startsWith("\"Ann\"")},
      {"hu", inTeam, startsWith("A(z) \"Ann\"")},
      {"ja", inTeam, holds("「Ann」")},
      {"ja", inTeam, holds("「Reds」")},
      {"ar", inTeam, holds("\"\u2068Reds\u2069\" ")},
      {"ko", added, startsWith("\"Ann\"")},
      {"tr", added, startsWith("\"Ann\"")},
      {"hu", added, startsWith("\"Ann\"")},
      {"ja", added, holds("「Ann」")},
      {"ko", email, holds(address + "로")},
      {"zh", email, endsWith(address + "。")},
      {"de", email, endsWith(address + ".")},
      {"vi", email, endsWith(address + ".")},
      {"ja", email, holds("。" + address + " ")},
      {"ar", selections,
       endsWith("\u2068"
                "8\u2069!")},
      {"bn", selections, holds("8টি")},
      {"ja", selections, holds("8個")},
      {"ko", selections, holds("8개")},
      {"zh", selections, holds(" 8 个")},
      {"es", selections, startsWith("¡")},
      {"fr", selections, endsWith(" !")},
      {"zh", [](const L10n& l) { return l.maxPlayersReached(4); }, endsWith("：4")},
  };
  for (const auto& c : cases) {
    const std::string text = c.text(*lookupL10n(Locale(c.code)));
    EXPECT_TRUE(c.expected(text)) << c.code << ": " << text;
  }
}

// Lines that count in the plural forms of languages with more than one and other: each reads right
// for every count of its category. Russian writes an animate accusative for 22-24 ("22 игрока", but
// "2 игроков") that no form can give, so those lines take a frame that holds for every count.
TEST(L10nTranslationsTest, CountedLinesReadRightForEveryCountOfTheirForm) {
  using Line = std::function<std::string(const L10n&, int)>;
  const Line playersRead = [](const L10n& l, int n) { return l.playersCouldNotBeRead(n); };
  const Line playersLost = [](const L10n& l, int n) { return l.playersNotRecovered(n); };
  const Line teamsRead = [](const L10n& l, int n) { return l.teamsCouldNotBeRead(n); };
  const Line teamsGoing = [](const L10n& l, int n) { return l.alsoRemovesUnreadableTeams(n); };
  struct Case {
    const char* code;
    Line line;
    int count;
    std::string expected;
  };
  // The counts sit at the edges of the plural categories. Russian goes by the last digits: 21 is
  // read like 1 and 22 like 2, while 11 takes the form of 5. Romanian puts "de" after 20 but not
  // after 19 or 101. Arabic changes its wording between 2, 3, 11 and 100.
  const std::vector<Case> cases = {
      {"ru", playersRead, 1, "Не удалось прочитать игроков: 1"},
      {"ru", playersRead, 2, "Не удалось прочитать игроков: 2"},
      {"ru", playersRead, 22, "Не удалось прочитать игроков: 22"},
      {"ru", playersRead, 24, "Не удалось прочитать игроков: 24"},
      {"ru", playersRead, 25, "Не удалось прочитать игроков: 25"},
      {"ru", playersLost, 23, "Не удалось восстановить игроков: 23."},
      {"ru", playersLost, 21, "Не удалось восстановить игроков: 21."},
      {"ru", teamsRead, 21, "Не удалось прочитать 21 команду"},
      {"ru", teamsRead, 22, "Не удалось прочитать 22 команды"},
      {"ru", teamsRead, 11, "Не удалось прочитать 11 команд"},
      {"ru", teamsGoing, 1, "Также будет удалена 1 команда, которую не удалось прочитать."},
      {"ru", teamsGoing, 21, "Также будет удалена 21 команда, которую не удалось прочитать."},
      {"ru", teamsGoing, 22, "Также будут удалены 22 команды, которые не удалось прочитать."},
      {"ru", teamsGoing, 5, "Также будут удалены 5 команд, которые не удалось прочитать."},
      {"ro", playersRead, 2, "2 jucători nu au putut fi citiți"},
      {"ro", playersRead, 20, "20 de jucători nu au putut fi citiți"},
      {"ro", playersRead, 101, "101 jucători nu au putut fi citiți"},
      {"ro", teamsGoing, 1, "Va fi eliminată și 1 echipă care nu a putut fi citită."},
      {"ro", teamsGoing, 19, "Vor fi eliminate și 19 echipe care nu au putut fi citite."},
      {"ro", teamsGoing, 20, "Vor fi eliminate și 20 de echipe care nu au putut fi citite."},
      {"ar", playersRead, 2, "تعذّرت قراءة لاعبَين (" + placed("ar", "2") + ")"},
      {"ar", playersRead, 3, "تعذّرت قراءة " + placed("ar", "3") + " لاعبين"},
      {"ar", playersRead, 11, "تعذّرت قراءة " + placed("ar", "11") + " لاعبًا"},
      {"ar", playersRead, 100, "تعذّرت قراءة " + placed("ar", "100") + " لاعب"},
      {"ar", teamsGoing, 2, "سيُزال أيضًا فريقان (" + placed("ar", "2") + ") تعذّرت قراءتهما."},
      {"ar", teamsGoing, 10, "ستُزال أيضًا " + placed("ar", "10") + " فرق تعذّرت قراءتها."},
      {"en", teamsGoing, 1, "1 team that could not be read will be removed as well."},
      {"en", teamsGoing, 3, "3 teams that could not be read will be removed as well."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.line(*lookupL10n(Locale(c.code)), c.count), c.expected) << c.code << " " << c.count;
  }
}

// The failure page says what becomes of the store it cannot open: the folder that holds the file is
// renamed where it is, the date and time added to its name, and the file keeps its own name.
TEST(L10nTranslationsTest, TheStoreFailurePageSaysTheFolderIsRenamedAndTheFileKeepsItsName) {
  // English has a row as well, unlike in the loops over translatedLanguages(). Each phrase may sit
  // anywhere in the text but must match to the letter.
  const struct {
    const char* code;
    std::string dateAndTime;
    std::string fileKeepsItsName;
  } cases[] = {
      {"en", "with the date and time added to its name", "the file keeps its own name"},
      {"ar", "بإضافة التاريخ والوقت إلى اسمه", "ويبقى اسم الملف كما هو"},
      {"bn", "তারিখ ও সময় যোগ করা হবে", "ফাইলটির নিজের নাম একই থাকবে"},
      {"de", "mit Datum und Uhrzeit im Namen", "die Datei behält ihren Namen"},
      {"es", "con la fecha y la hora añadidas a su nombre", "el archivo mantiene su nombre"},
      {"fr", "avec la date et l'heure ajoutées à son nom", "le fichier garde son nom"},
      {"hi", "तारीख़ और समय जोड़ दिए जाएँगे", "फ़ाइल का अपना नाम वही रहेगा"},
      {"hu", "amelyben a dátum és az idő is szerepel", "a fájl neve pedig nem változik"},
      {"id", "dengan tanggal dan waktu ditambahkan pada namanya", "berkas itu tetap memakai namanya"},
      {"it", "con la data e l'ora aggiunte al nome", "il file mantiene il suo nome"},
      {"ja", "日付と時刻が付け加えられます", "ファイル自体の名前はそのままです"},
      {"ko", "날짜와 시간이 붙고", "파일 이름은 그대로 유지됩니다"},
      {"mr", "तारीख व वेळ जोडली जाते", "फाइलचे स्वतःचे नाव तेच राहते"},
      {"pt", "com a data e a hora acrescentadas ao nome", "o arquivo mantém o seu nome"},
      {"ro", "cu data și ora adăugate la nume", "fișierul își păstrează numele"},
      {"ru", "к её имени добавляются дата и время", "имя самого файла не меняется"},
      {"ta", "அதில் தேதியும் நேரமும் சேர்க்கப்படும்", "கோப்பின் பெயர் மாறாது"},
      {"te", "దాని పేరుకు తేదీ, సమయం జోడించబడతాయి", "ఫైల్ పేరు మాత్రం మారదు"},
      {"tr", "adına tarih ve saat eklenerek", "dosyanın adı değişmez"},
      {"ur", "اس میں تاریخ اور وقت جوڑ دیا جاتا ہے", "فائل کا نام وہی رہتا ہے"},
      {"vi", "thêm ngày và giờ vào tên", "tệp vẫn giữ nguyên tên"},
      {"zh", "名称中加上日期和时间", "文件本身的名称不变"},
  };
  // A newly supported language makes the counts differ until it gets a row here. A failure does
  // not stop the test, so the existing rows are still checked.
  EXPECT_EQ(std::size(cases), L10n::supportedLocales().size());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    const auto l10n = lookupL10n(Locale(c.code));
    // Both explanations must hold the same two phrases, so a change of wording in one has to be
    // made in the other and in the table.
    for (const std::string& text : {l10n->storeDamagedExplanation(), l10n->storeNotOpenedExplanation()}) {
      EXPECT_NE(text.find(c.dateAndTime), std::string::npos) << text;
      EXPECT_NE(text.find(c.fileKeepsItsName), std::string::npos) << text;
    }
  }
}

}  // namespace
}  // namespace qv
