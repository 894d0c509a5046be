// The help pages as the program ships them (embedded under ":/help/"): every
// help context that the code passes has its page, every page is well-formed
// XHTML made only of what the help window can show, every link and picture
// resolves, and the help window itself finds the pictures.
#include <QtTest>

#include <QDirIterator>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <map>
#include <set>

#include "platform/help_window.h"

namespace {

const QString kHelpRoot = QStringLiteral(":/help/");

struct Page {
  QString error;                // parse error, empty when well-formed
  QString lang;                 // lang of <html>
  QString title;                // text of <title>
  std::set<QString> ids;        // id attributes
  std::vector<QString> links;   // href of <a>
  std::vector<QString> images;  // src of <img>
  std::set<QString> elements;   // element names used
};

Page ReadPage(const QString& path) {
  Page page;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    page.error = QStringLiteral("cannot be read");
    return page;
  }
  QXmlStreamReader xml(&file);
  bool inTitle = false;
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      const QString name = xml.name().toString();
      const QXmlStreamAttributes a = xml.attributes();
      page.elements.insert(name);
      if (name == QLatin1String("html")) page.lang = a.value(QLatin1String("lang")).toString();
      if (a.hasAttribute(QLatin1String("id")))
        page.ids.insert(a.value(QLatin1String("id")).toString());
      if (name == QLatin1String("a") && a.hasAttribute(QLatin1String("href")))
        page.links.push_back(a.value(QLatin1String("href")).toString());
      if (name == QLatin1String("img"))
        page.images.push_back(a.value(QLatin1String("src")).toString());
      inTitle = name == QLatin1String("title");
    } else if (token == QXmlStreamReader::Characters && inTitle) {
      page.title += xml.text().toString().trimmed();
    } else if (token == QXmlStreamReader::EndElement) {
      inTitle = false;
    }
  }
  if (xml.hasError())
    page.error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
  return page;
}

// Every embedded file of the help, by name.
QStringList HelpFiles(const QString& suffix) {
  QStringList names;
  QDirIterator it(kHelpRoot, {QStringLiteral("*.") + suffix}, QDir::Files);
  while (it.hasNext()) names << QFileInfo(it.next()).fileName();
  names.sort();
  return names;
}

// The help context numbers the code passes: a number 1000 ... 1999 on a line
// (up to its semicolon) after a name that speaks of help, as in
// "kHelpStart = 1009", "ShowHelp(1006)" or "SetHelpContext(1018)".
std::map<uint, QString> ContextsInTheCode() {
  static const QRegularExpression use(QStringLiteral(R"(\w*[Hh]elp\w*[^;]*?\b(1\d{3})\b)"));
  std::map<uint, QString> contexts;
  for (const char* folder : {"core", "platform", "gui", "lunar_lib"}) {
    QDirIterator it(QStringLiteral(SELNARA_SOURCE_ROOT "/") + QLatin1String(folder),
                    {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
      QFile file(it.next());
      if (!file.open(QIODevice::ReadOnly)) continue;
      int lineNumber = 0;
      while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine());
        ++lineNumber;
        for (auto m = use.globalMatch(line); m.hasNext();) {
          contexts.emplace(m.next().captured(1).toUInt(),
                           it.filePath() + QLatin1Char(':') + QString::number(lineNumber));
        }
      }
    }
  }
  return contexts;
}

// What the help window (QTextBrowser) shows; anything else it would ignore
// or show wrongly.
const std::set<QString> kKnownElements = {
    QStringLiteral("html"),   QStringLiteral("head"), QStringLiteral("meta"),
    QStringLiteral("title"),  QStringLiteral("body"), QStringLiteral("h1"),
    QStringLiteral("h2"),     QStringLiteral("h3"),   QStringLiteral("p"),
    QStringLiteral("a"),      QStringLiteral("img"),  QStringLiteral("ul"),
    QStringLiteral("ol"),     QStringLiteral("li"),   QStringLiteral("dl"),
    QStringLiteral("dt"),     QStringLiteral("dd"),   QStringLiteral("table"),
    QStringLiteral("tr"),     QStringLiteral("th"),   QStringLiteral("td"),
    QStringLiteral("b"),      QStringLiteral("i"),    QStringLiteral("em"),
    QStringLiteral("strong"), QStringLiteral("code"), QStringLiteral("pre"),
    QStringLiteral("br"),     QStringLiteral("sub"),  QStringLiteral("sup"),
    QStringLiteral("span"),   QStringLiteral("div")};

}  // namespace

class HelpPagesTest : public QObject {
  Q_OBJECT

 private slots:
  void everyContextOfTheCodeHasItsPage() {
    const std::map<uint, QString> contexts = ContextsInTheCode();
    // The scan sees the contexts of the main window and of the data window.
    QVERIFY(contexts.count(1009) == 1 && contexts.count(1012) == 1);
    const Page index = ReadPage(kHelpRoot + QStringLiteral("index.html"));
    const std::set<QString> fromIndex(index.links.begin(), index.links.end());
    for (const auto& [context, where] : contexts) {
      const QString page = QString::number(context) + QStringLiteral(".html");
      QVERIFY2(platform::HelpPagePath(context) == kHelpRoot + page, qPrintable(where));
      QVERIFY2(fromIndex.count(page) == 1,
               qPrintable(page + QStringLiteral(" is not in the index")));
    }
  }

  void pagesAreWellFormedGermanXhtml() {
    const QStringList pages = HelpFiles(QStringLiteral("html"));
    QVERIFY(pages.contains(QStringLiteral("index.html")));
    for (const QString& name : pages) {
      const Page page = ReadPage(kHelpRoot + name);
      QVERIFY2(page.error.isEmpty(), qPrintable(name + QStringLiteral(": ") + page.error));
      QVERIFY2(page.lang == QLatin1String("de"), qPrintable(name));
      QVERIFY2(!page.title.isEmpty(), qPrintable(name));
      for (const QString& element : page.elements) {
        QVERIFY2(kKnownElements.count(element) == 1,
                 qPrintable(name + QStringLiteral(": <") + element + u'>'));
      }
    }
  }

  // Links go to pages (and anchors) of the help, pictures lie beside the
  // pages, every page leads back to the index, every picture is shown.
  void linksAndPicturesResolve() {
    std::map<QString, Page> pages;
    for (const QString& name : HelpFiles(QStringLiteral("html")))
      pages[name] = ReadPage(kHelpRoot + name);
    std::set<QString> shown;
    for (const auto& [name, page] : pages) {
      bool backToIndex = name == QLatin1String("index.html");
      for (const QString& link : page.links) {
        const QString where = name + QStringLiteral(" -> ") + link;
        QVERIFY2(!link.contains(u':') && !link.startsWith(u'/'), qPrintable(where));
        const QString file = link.section(u'#', 0, 0);
        const QString anchor = link.section(u'#', 1);
        const QString target = file.isEmpty() ? name : file;
        QVERIFY2(pages.count(target) == 1, qPrintable(where));
        QVERIFY2(anchor.isEmpty() || pages[target].ids.count(anchor) == 1, qPrintable(where));
        backToIndex = backToIndex || target == QLatin1String("index.html");
      }
      QVERIFY2(backToIndex, qPrintable(name));
      for (const QString& src : page.images) {
        QVERIFY2(!src.contains(u'/') && QFileInfo(kHelpRoot + src).isFile(),
                 qPrintable(name + QStringLiteral(": ") + src));
        shown.insert(src);
      }
    }
    for (const QString& picture : HelpFiles(QStringLiteral("png"))) {
      QVERIFY2(shown.count(picture) == 1, qPrintable(picture + QStringLiteral(" is on no page")));
    }
  }

  // The help window loads each page and every picture on it. With
  // SELNARA_RENDER_DIR set, the top of each page as the window shows it is
  // written there (help_<page>.png).
  void helpWindowShowsThePictures() {
    platform::HelpWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const QString& name : HelpFiles(QStringLiteral("html"))) {
      window.setSource(QUrl(QStringLiteral("qrc") + kHelpRoot + name));
      const QString dir = qEnvironmentVariable("SELNARA_RENDER_DIR");
      if (!dir.isEmpty()) {
        QTest::qWait(20);
        QVERIFY(window.grab().save(dir + QStringLiteral("/help_") + QFileInfo(name).baseName() +
                                   QStringLiteral(".png")));
      }
      QVERIFY2(window.document()->toPlainText().size() > 100, qPrintable(name));
      for (const QString& src : ReadPage(kHelpRoot + name).images) {
        const QVariant image =
            window.loadResource(QTextDocument::ImageResource, window.source().resolved(QUrl(src)));
        const QImage picture = image.canConvert<QImage>() && image.typeId() == QMetaType::QImage
                                   ? image.value<QImage>()
                                   : QImage::fromData(image.toByteArray());
        QVERIFY2(!picture.isNull(), qPrintable(name + QStringLiteral(": ") + src));
      }
    }
  }
};

QTEST_MAIN(HelpPagesTest)
#include "help_pages_test.moc"
