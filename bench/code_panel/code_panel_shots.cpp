// Saves pictures of JSON and Dart panels in every theme, and the texts shown, for comparing by eye with
// highlight.js's own rendering (see render_hljs.js). Usage: code_panel_shots [folder, default /tmp/korvane-shots]
#include <QApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

#include "platform/code_panel/code_panel.h"

namespace {

const char* kJson = R"({
  "id": 42,
  "name": "Korvane \"tool\" \u00e9",
  "price": -12.5e3,
  "ok": true,
  "missing": null,
  "tags": ["json", "dart", 0x1F],
  "nested": {"empty": {}, "list": [1, 2.0, {"deep": false}]}
}
)";

// In a raw literal like this the text must not contain a closing parenthesis directly followed by
// a double quote, which would end it early.
const char* kDart = R"(/// A user of the service, with *markdown* in its doc comment.
@immutable
class User extends Base<String?> implements Comparable<User> {
  int? id; // TODO: make final
  String? name;
  List<Address>? addresses;

  User.fromJson(Map<String, dynamic> json) {
    id = json['id'];
    name = json['name']?.toString();
  }

  /* Block comment */
  String describe() => 'User $id: ${name ?? "none"} (${addresses?.length ?? 0})';
  static const pattern = r'^\d+$';
  double ratio = 1.5e-3 + 0x1F;
}
)";

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/korvane-shots");
    // Creates missing parent folders too, and succeeds when the folder already exists, so a rerun
    // overwrites the earlier pictures.
    QDir().mkpath(folder);
    struct Shot {
        const char* name;
        code_panel::Language language;
        const char* text;
        const highlight::Theme* theme;
        bool dark;
    };
    const Shot shots[] = {
        {"json-vs2015", code_panel::Language::Json, kJson, &highlight::themes::vs2015(), true},
        {"json-atelier-dune-dark", code_panel::Language::Json, kJson, &highlight::themes::atelierDuneDark(), true},
        {"json-a11y-light", code_panel::Language::Json, kJson, &highlight::themes::a11yLight(), false},
        {"dart-vs2015", code_panel::Language::Dart, kDart, &highlight::themes::vs2015(), true},
        {"dart-a11y-light", code_panel::Language::Dart, kDart, &highlight::themes::a11yLight(), false},
    };
    for (const Shot& shot : shots) {
        code_panel::CodePanelConfig config;
        config.language = shot.language;
        // Both theme slots get the shot's theme, so the picture shows it whichever slot the panel
        // picks.
        config.darkTheme = shot.theme;
        config.lightTheme = shot.theme;
        config.dark = shot.dark;
        config.readOnly = true;
        code_panel::CodePanel panel(config);
        panel.setText(QString::fromUtf8(shot.text));
        panel.resize(620, 300);
        panel.show();
        // Handles the events that showing the panel has queued before its picture is taken.
        QApplication::processEvents();
        // With the default folder the first shot becomes /tmp/korvane-shots/json-vs2015.png; the
        // suffix also tells save() which image format to write.
        const QString path = QDir(folder).filePath(QString::fromLatin1(shot.name) + ".png");
        panel.grab().save(path);
        std::printf("%s\n", qPrintable(path));
    }
    // Writes the same constants the panels were given, byte for byte, so another renderer can work
    // from identical input.
    for (const auto& [name, text] : {std::pair{"sample.json", kJson}, std::pair{"sample.dart", kDart}}) {
        QFile file(QDir(folder).filePath(QString::fromLatin1(name)));
        if (file.open(QIODevice::WriteOnly)) file.write(text);
    }
    std::printf("font: %s\n", qPrintable(QApplication::font().family()));
    return 0;
}
