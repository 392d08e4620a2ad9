/*
 * Turns a text table of suggested darts into an array indexed by remaining score and hands out
 * pointers to its entries. The first call of checkoutRoutes runs buildTable, which cuts the text
 * into lines, each line into a key and its routes, and has parseRoute cut a route into darts and
 * an optional left score. Later calls are a range check and an array access. A number that cannot
 * be read throws from the lookup that triggers the build, so a bad edit of the text shows at the
 * first lookup, not at compile time.
 */
#include "engines/checkout/checkout_routes.h"

#include <array>
#include <charconv>
#include <stdexcept>
#include <string_view>

namespace qv {
namespace {

// One line per key: routes separated by ';', darts by blanks, the score a set-up route leaves in
// parentheses.
constexpr std::string_view kTable = R"(
250: T20 T20 T20 (70); T20 T20 T19 (73)
249: T20 T20 T20 (69)
248: T20 T20 T20 (68)
247: T20 T20 T20 (67); T20 T20 T19 (70)
246: T20 T20 T20 (66)
245: T20 T20 T20 (65)
244: T20 T20 T20 (64)
243: T20 T20 T20 (63)
242: T20 T20 T20 (62)
241: T20 T20 T20 (61)
240: T20 T20 T20 (60)
239: T20 T20 T20 (59); T20 T20 T19 (62)
238: T20 T20 T20 (58); T20 T20 T18 (64)
237: T20 T20 T20 (57); T20 T20 T19 (60)
236: T20 T20 T20 (56); T20 T20 T19 (59)
235: T20 T20 T19 (58); T20 T20 T20 (55)
234: T20 T20 T20 (54); T20 T20 T18 (60)
233: T20 T20 T19 (56); T20 T20 T20 (53)
232: T20 T20 T20 (52)
231: T20 T20 T19 (54); T20 T20 T20 (51)
230: T20 T20 T20 (50)
229: T20 T20 T20 (49)
228: T20 T20 T20 (48)
227: T20 T20 T20 (47)
226: T20 T20 T20 (46)
225: T20 T20 T20 (45)
224: T20 T20 T20 (44)
223: T20 T20 T20 (43)
222: T20 T20 T20 (42)
221: T20 T20 T20 (41)
220: T20 T20 T20 (40)
219: T20 T20 T19 (42)
218: T20 T20 T20 (38)
217: T20 T20 T19 (40)
216: T20 T20 T20 (36)
215: T20 T20 T19 (38)
214: T20 T20 T18 (40); T20 T20 T20 (34)
213: T20 T20 T19 (36)
212: T20 T20 T20 (32); T20 T20 T18 (38)
211: T20 T20 T17 (40); T20 T20 T19 (34)
210: T20 T20 T18 (36); T20 T20 T20 (30)
209: T20 T20 T19 (32); T20 T20 T17 (38)
208: T20 T20 T16 (40); T20 T20 T20 (28)
207: T20 T20 T17 (36); T20 T20 T19 (30)
206: T20 T20 T18 (32); T20 T20 T16 (38)
205: T20 T20 T15 (40); T20 T20 T19 (28)
204: T20 T20 T20 (24); T20 T20 T16 (36)
203: T20 T20 T17 (32); T20 T20 T15 (38)
202: T20 T20 T14 (40); T20 T20 Bull (32); T20 T20 T18 (28)
201: T20 T20 T19 (24); T20 T20 T15 (36)
200: T20 T20 T16 (32); T20 T20 T20 (20)
199: T20 T19 T14 (40); T20 T19 Bull (32); T20 T19 T18 (28)
198: T20 T20 T18 (24); T20 T20 T20 (18)
197: T20 T19 T16 (32); T20 T20 T19 (20); T20 T20 T17 (26)
196: T20 T20 T20 (16); T20 T20 T16 (28); T20 T20 T18 (22)
195: T20 T20 T17 (24); T20 T20 T15 (30)
194: T20 T20 T14 (32); T20 T20 T18 (20)
193: T20 T20 T19 (16); T20 T20 T15 (28)
192: T20 T20 T16 (24); T20 T20 T12 (36); T20 T20 T20 (12)
191: T20 T20 T13 (32); T20 T19 T18 (20)
190: T20 T20 T10 (40); T20 T20 T18 (16); T20 T20 T14 (28)
189: T20 T20 T15 (24); T20 T20 T11 (36); T20 T20 T19 (12)
188: T20 T20 T12 (32); T20 T20 T20 (8)
187: T20 T20 T9 (40); T19 T19 T19 (16)
186: T20 T20 T14 (24); T20 T20 T10 (36)
185: T20 T20 T11 (32); T20 T20 T19 (8)
184: T20 T20 T8 (40); T20 T20 T16 (16)
183: T20 T20 T13 (24); T20 T20 T9 (36)
182: T20 T20 T10 (32); T20 T20 T18 (8)
181: T20 T20 T7 (40); T20 T20 T15 (16)
180: T20 T20 20 (40); T20 T20 T12 (24); T20 T20 T8 (36)
179: T20 T20 19 (40); T20 T19 T10 (32); T20 T19 T18 (8)
178: T20 T20 18 (40); T20 T18 T16 (16)
177: T20 T20 17 (40)
176: T20 T20 16 (40); T20 T20 20 (36)
175: T20 T19 18 (40); T20 T20 15 (40)
174: T20 T20 14 (40); T20 T20 18 (36)
173: T20 T19 16 (40); T20 T20 13 (40); T19 T19 19 (40); T20 T20 T7 (32)
172: T20 T20 20 (32); T20 T20 12 (40)
171: T20 T20 19 (32); T20 T19 14 (40); T20 T20 11 (40)
170: T20 T20 Bull
169: T20 T19 20 (32); T20 T20 12 (37)
168: T20 T20 16 (32); T20 T20 8 (40)
167: T20 T19 Bull
166: T20 T20 14 (32); T20 T20 6 (40)
165: T20 T19 16 (32); T20 T15 20 (40)
164: T20 T18 Bull; T19 T19 Bull
163: T20 T20 11 (32); T20 T19 14 (32); T20 T20 3 (40); T20 T19 6 (40)
162: T20 T20 10 (32); T20 Bull 20 (32); T20 T20 2 (40)
161: T20 T17 Bull
160: T20 T20 D20
159: T20 T19 10 (32); T20 T17 16 (32)
158: T20 T20 D19
157: T20 T19 D20
156: T20 T20 D18
155: T20 T19 D19
154: T20 T18 D20; T19 T19 D20
153: T20 T19 D18
152: T20 T20 D16; T19 T19 D19
151: T20 T17 D20; T19 T18 D20
150: T20 T18 D18; T19 T19 D18; Bull Bull Bull
149: T20 T19 D16
148: T20 T20 D14; T19 T17 D20
147: T20 T17 D18; T19 T18 D18
146: T20 T18 D16; T19 T19 D16
145: T20 T19 D14; T20 T15 D20
144: T20 T20 D12; T18 T18 D18
143: T20 T17 D16; T19 T18 D16
142: T20 T14 D20; T19 T19 D14
141: T20 T19 D12
140: T20 T20 D10; T20 T16 D16
139: T20 T13 D20; T20 T19 D11; T19 Bull D16; T19 T14 D20; T19 T18 D14
138: T20 T18 D12; T20 T14 D18; T19 T19 D12
137: T20 T19 D10
136: T20 T20 D8
135: T20 T17 D12; 25 T20 Bull; Bull T15 D20; Bull T19 D14
134: T20 T16 D13; T20 T14 D16
133: T20 T19 D8
132: Bull Bull D16; T20 T16 D12; 25 T19 Bull
131: T19 T14 D16; T19 T16 D13; T20 T13 D16
130: T20 T20 D5; T19 T19 D8
129: T19 T16 D12; T20 T19 D6; 25 T18 Bull
128: T20 T18 D7; T18 T14 D16; T18 T16 D13
127: T20 T17 D8; T19 Bull D10; T19 T20 D5
126: T20 Bull D8; T19 T19 D6
125: T20 T15 D10; T18 T19 D7; 25 T20 D20
124: T20 T14 D11
123: T19 T16 D9
122: T18 T18 D7
121: T20 T11 D14; T17 T20 D5; T17 T18 D8
120: T20 20 D20
119: T19 T12 D13
118: T20 18 D20
117: T19 20 D20; T20 17 D20
116: T19 19 D20; T20 16 D20
115: T20 15 D20; T19 18 D20
114: T20 14 D20; T19 17 D20; T18 20 D20
113: T19 16 D20; T20 13 D20
112: T20 T12 D8; T20 12 D20
111: T19 14 D20; T20 11 D20
110: T20 Bull; T20 10 D20; T20 18 D16; T20 T10 D10
109: T20 9 D20; T19 12 D20
108: T20 16 D16; T20 8 D20; T16 20 D20; T18 18 D18
107: T19 Bull; T19 18 D16; T19 T10 D10
106: T20 14 D16; T20 T10 D8; T20 6 D20; T20 10 D18
105: T20 13 D16
104: T18 Bull; T20 12 D16; T18 18 D16; T19 15 D16; T18 10 D20; T16 16 D20
103: T20 11 D16; T19 6 D20; T19 10 D18
102: T20 10 D16; T20 6 D18
101: T17 Bull; T20 9 D16; T19 12 D16
100: T20 D20; Bull Bull
99: T19 10 D16; T19 6 D18
98: T20 D19; T20 6 D16
97: T19 D20
96: T20 D18
95: T19 D19; T19 6 D16; 25 T18 D8; 25 T20 D5
94: T18 D20; 25 T19 D6; Bull 12 D16
93: T19 D18; 25 T18 D7; Bull 11 D16
92: T20 D16; 25 T17 D8; Bull 10 D16
91: T17 D20; 25 T16 D9; Bull 9 D16
90: T20 D15; T18 D18; Bull D20
89: T19 D16
88: T20 D14
87: T17 D18
86: T18 D16
85: 25 20 D20; T15 D20; T19 D14
84: T20 D12; 25 19 D20
83: T17 D16; 25 18 D20
82: Bull D16; T14 D20
81: T19 D12; T15 D18; 25 16 D20
80: T20 D10; D20 D20
79: T19 D11; T13 D20
78: T18 D12; T14 D18
77: T19 D10
76: T20 D8; T16 D14
75: T17 D12
74: T14 D16; T18 D10
73: T19 D8
72: T16 D12; T20 D6; T12 D18
71: T13 D16; T17 D10
70: T18 D8; T20 D5; T10 D20
69: T11 D18; T19 D6; T15 D12
68: T20 D4; T16 D10; T18 D7; T12 D16
67: T9 D20; T17 D8
66: T10 D18; T18 D6; T16 D9; Bull D8
65: 25 D20; T11 D16; T19 D4; T15 D10
64: T16 D8; T14 D11
63: T13 D12; T17 D6; T9 D18
62: T10 D16; T12 D13
61: T15 D8; T7 D20; T11 D14; 25 D18
60: 20 D20; 12 16 D16
59: 19 D20; 11 16 D16
58: 18 D20; 10 16 D16
57: 17 D20; 9 16 D16
56: T16 D4; 8 16 D16
55: 15 D20; 7 16 D16
54: 14 D20; 6 16 D16
53: 13 D20; 5 16 D16
52: 12 D20; 20 D16
51: 11 D20; 19 D16; 15 D18
50: Bull; 10 D20; 18 D16; 20 D15
49: 9 D20; 17 D16; 13 D18; 25 D12; T11 D8; 11 D19; 15 D17; 19 D15
48: 8 D20; 16 D16; 12 D18; 20 D14; 10 D19; 14 D17; 18 D15
47: 7 D20; 15 D16; 11 D18; 19 D14; T13 D4; T9 D10; 9 D19; 13 D17; 17 D15
46: 6 D20; 14 D16; 10 D18; 18 D14; 8 D19; 12 D17; 16 D15; 20 D13
45: 13 D16; 9 D18; 17 D14; 25 D10; 7 D19; 11 D17; 15 D15; 19 D13
44: 12 D16; 4 D20; 8 D18; 16 D14; 20 D12; 6 D19; 10 D17; 14 D15; 18 D13
43: 3 D20; 11 D16; 7 D18; 15 D14; 19 D12; T9 D8; 5 D19; 9 D17; 13 D15
42: 10 D16; 6 D18; 14 D14; 18 D12; 4 D19; 8 D17; 12 D15; 16 D13; 20 D11
41: 9 D16; 25 D8; 5 D18; 13 D14; 17 D12; T11 D4; T7 D10; 3 D19; 7 D17
40: D20
39: 7 D16; 3 D18; 11 D14; 15 D12; 19 D10; 1 D19; 5 D17; 13 D13; 17 D11
38: D19
37: 5 D16; 1 D18; 9 D14; 13 D12; 17 D10; 25 D6; 3 D17; 11 D13
36: D18
35: 3 D16; 19 D8; 7 D14; 11 D12; 15 D10; T9 D4; 5 D15; 13 D11; 17 D9
34: D17
33: 1 D16; 17 D8; 25 D4; 5 D14; 9 D12; 13 D10; 7 D13; 15 D9; 19 D7
32: D16
31: 15 D8; 7 D12; 11 D10; 19 D6; 1 D15; 9 D11; 13 D9
30: D15
29: 13 D8; 25 D2; 5 D12; 9 D10; 17 D6; T7 D4; 7 D11; 11 D9; 15 D7
28: D14
27: 11 D8; 19 D4; 3 D12; 7 D10; 15 D6; 5 D11; 9 D9; 13 D7; 17 D5
26: D13
25: 9 D8; 17 D4; 1 D12; 5 D10; 13 D6; 3 D11; 7 D9; 11 D7; 15 D5
24: D12
23: 7 D8; 15 D4; 19 D2; 3 D10; 11 D6; 5 D9; 9 D7; 13 D5; 17 D3
22: D11
21: 5 D8; 13 D4; 17 D2; 1 D10; 9 D6; 3 D9; 7 D7; 11 D5; 15 D3
20: D10
19: 3 D8; 11 D4; 15 D2; 7 D6; 5 D7; 9 D5; 13 D3
18: D9
17: 1 D8; 9 D4; 13 D2; 5 D6; 3 D7; 7 D5; 11 D3
16: D8
15: 7 D4; 11 D2; 3 D6; 5 D5; 9 D3
14: D7
13: 5 D4; 9 D2; 3 D5; 7 D3
12: D6
11: 3 D4; 7 D2; 1 D5; 5 D3
10: D5
9: 1 D4; 5 D2; 3 D3
8: D4
7: 3 D2; 1 D3
6: D3
5: 1 D2; 3 D1
4: D2
3: 1 D1
2: D1)";

// These keys hold one route rather than a list of routes.
constexpr std::array kSingleRouteKeys = {170, 167, 161, 160, 158, 157, 156, 155, 153, 149, 141, 137, 136,
                                         133, 124, 123, 122, 120, 119, 118, 105, 97,  96,  89,  88,  87,
                                         86,  77,  75,  73,  40,  38,  36,  34,  32,  30,  28,  26,  24,
                                         22,  20,  18,  16,  14,  12,  10,  8,   6,   4,   3,   2};

// Strips blanks alone, not tabs or line ends, and returns a view into the same text; a text of
// nothing but blanks becomes empty.
std::string_view trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Strict on purpose of the callers' slicing: from_chars skips no leading blank, so " 70", "70 "
// and an empty text all throw. Keys must therefore start their line, and a left score must fill
// its parentheses without blanks.
int toInt(std::string_view s) {
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // from_chars reports success after reading just the front of a text: "12a" gives 12 with end at
  // the 'a', which the second test catches.
  if (ec != std::errc{} || end != s.data() + s.size()) {
    throw std::logic_error("bad number in checkout table: " + std::string(s));
  }
  return value;
}

// Parses one route, such as " T20 T20 T19 (73)", into the darts T20, T20, T19 and leaves = 73.
// Without parentheses leaves stays empty, and that alone makes the route a checkout rather than a
// set-up. The left score is taken as written, not worked out from the darts.
CheckoutRoute parseRoute(std::string_view text) {
  CheckoutRoute route;
  // A blank follows each ':' and ';' in the table. Left in place, it would be found at position 0
  // by the loop below and stored as an empty dart.
  text = trim(text);
  if (const auto open = text.find('('); open != std::string_view::npos) {
    // In "T20 T20 T19 (73)" the parentheses stand at 12 and 15, so two characters are read from 13
    // on: "73".
    route.leaves = toInt(text.substr(open + 1, text.find(')') - open - 1));
    // The left score has to go before the loop, which would otherwise store "(73)" as a fourth
    // dart.
    text = trim(text.substr(0, open));
  }
  while (!text.empty()) {
    const auto blank = text.find(' ');
    // For the last dart blank is npos, and substr then takes all that remains. The string is a
    // copy, so the route does not depend on the table text.
    route.darts.emplace_back(text.substr(0, blank));
    // The rest still begins with the blank just found. Without trim the next find would return 0
    // again and again, and the loop would never end.
    text = blank == std::string_view::npos ? std::string_view{} : trim(text.substr(blank));
  }
  return route;
}

using Table = std::array<std::optional<CheckoutEntry>, kCheckoutRoutesMaxKey + 1>;

// Builds the whole array from the text. A score with no line keeps an empty optional, as 0 and 1
// do, which checkoutRoutes reports as nullptr. If a key stood on two lines, the later one would
// replace the earlier.
Table buildTable() {
  Table table;
  std::string_view rest = kTable;
  while (!rest.empty()) {
    const auto newline = rest.find('\n');
    std::string_view line = rest.substr(0, newline);
    // The last line has no newline after it. npos + 1 wraps to 0, so without this test the text
    // would start over for ever; the routes loop below needs the same test.
    rest = newline == std::string_view::npos ? std::string_view{} : rest.substr(newline + 1);
    // The raw string opens with a newline, so the first line is empty, and toInt would throw on
    // its missing key.
    if (line.empty()) continue;
    const auto colon = line.find(':');
    const int key = toInt(line.substr(0, colon));
    CheckoutEntry entry;
    std::string_view routes = line.substr(colon + 1);
    // For 164 this stores T20 T18 Bull, then T19 T19 Bull. The written order matters: bestRoute
    // keeps the earlier of equal routes, and chooseTarget sets up the first checkout. Each route
    // needs at least one dart, because the thrower reads darts.front() without looking at the
    // size.
    while (!routes.empty()) {
      const auto semicolon = routes.find(';');
      entry.routes.push_back(parseRoute(routes.substr(0, semicolon)));
      routes = semicolon == std::string_view::npos ? std::string_view{} : routes.substr(semicolon + 1);
    }
    entry.isList = true;
    // The number of routes does not decide this: 249 has one route and is still a list. When a key
    // in kSingleRouteKeys gets a second route, it must leave that array, or bestRoute will look at
    // the first route alone.
    for (int single : kSingleRouteKeys) {
      if (single == key) entry.isList = false;
    }
    // at() throws std::out_of_range for a key above 250, and for a negative one too, which the
    // cast turns into a huge index.
    table.at(static_cast<std::size_t>(key)) = std::move(entry);
  }
  return table;
}

}  // namespace

// The pointer leads into the static table, so the caller does not own it and may keep it while the
// program runs.
const CheckoutEntry* checkoutRoutes(int remaining) {
  // The language runs this initialisation once, with other threads waiting for it. If buildTable
  // throws, the table counts as not built and the next call tries again.
  static const Table table = buildTable();
  // Has to come before the access below, as operator[] checks no bounds and a negative score would
  // become a huge index.
  if (remaining < kCheckoutRoutesMinKey || remaining > kCheckoutRoutesMaxKey) return nullptr;
  const auto& entry = table[static_cast<std::size_t>(remaining)];
  return entry ? &*entry : nullptr;
}

}  // namespace qv
