#include "screens/pages/document_page_face.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

TEST(DocumentPageFaceTest, TheViewStaysOnTheDocumentsOrigin) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const Case cases[] = {
      {"https://docs.example.org/privacy", true},
      {"https://DOCS.example.org:443/privacy/other#part", true},
      {"https://docs.example.org/terms?x=1", true},
      {"http://docs.example.org/privacy", false},
      {"https://docs.example.org:8443/privacy", false},
      {"https://other.example.org/privacy", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"data:text/html,hi", false},
      {"qrc:/qt/qml/Quorvel/qml/AppRoot.qml", false},
  };
  std::vector<QUrl> opened;
  const DocumentPageFace face(QUrl("https://docs.example.org/privacy"), false,
                              [&](const QUrl& url) { opened.push_back(url); });
  for (const Case& c : cases) EXPECT_EQ(face.allows(QUrl(c.url)), c.allowed) << c.url;

  for (const Case& c : cases) face.openExternally(QUrl(c.url));
  EXPECT_EQ(opened.size(), 6U) << "only web addresses go to the browser";
}

TEST(DocumentPageFaceTest, WithoutAConfiguredAddressNothingLoads) {
  const DocumentPageFace face(QUrl(), true, nullptr);
  EXPECT_FALSE(face.allows(QUrl("https://docs.example.org/privacy")));
  EXPECT_FALSE(face.allows(QUrl()));
}

}  // namespace
}  // namespace qv
