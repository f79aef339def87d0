#include "src/about/about_view.h"

#include "platform/cells/watcher.h"
#include "src/app/common_providers.h"
#include "src/app/navigation/tool_screens.h"
#include "src/app/theme/theme.h"
#include "src/widgets/link_button.h"
#include "src/widgets/plain_text_label.h"

#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QResizeEvent>
#include <QResource>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const char* const tagline = "A Korvane of tools for Flutter Devs.\nMade with \U0001F499 for the Flutter community.";

const char* const description =
    "Korvane is an open-source desktop application that gathers everyday helpers for Flutter and Dart "
    "developers in one window. It makes calling REST APIs simpler, with request tabs that are remembered "
    "between runs, offers automatic JSON-to-class conversion that turns a sample into ready Dart data "
    "classes, and generates container code from a few sliders, so that developers write less code by "
    "hand and save time for the parts of their apps that matter.";

// A text that becomes selectable once the screen has been drawn (see AboutView::makeTextsSelectable). Until then it
// is measured and drawn from one shaping of its text.
QLabel* selectableText(const QString& text, int pixelSize, QWidget* parent)
{
    auto* label = new PlainTextLabel(text, parent);
    label->setContextMenuPolicy(Qt::DefaultContextMenu);
    label->setAccessibleName(text.section(QLatin1Char('\n'), 0, 0));
    QFont f = label->font();
    f.setPixelSize(pixelSize);
    label->setFont(f);
    return label;
}

// The icon is stored at the sizes it is shown at: 120 px, and twice that for dense screens. The usual one comes as
// bare pixels: decoding the PNG (and the image reader's search of its plugins) took a good part of the first frame.
QPixmap aboutIcon(bool dense)
{
    if (!dense) {
        constexpr int side = 120;
        const QByteArray pixels = QResource(QStringLiteral(":/assets/icon/main_icon_120.rgba")).uncompressedData();
        if (pixels.size() == side * side * 4) {
            const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), side, side, side * 4,
                               QImage::Format_RGBA8888);
            return QPixmap::fromImage(image);
        }
    }
    QPixmap image(dense ? QStringLiteral(":/assets/icon/main_icon.png")
                        : QStringLiteral(":/assets/icon/main_icon_120.png"));
    image.setDevicePixelRatio(dense ? 2 : 1);
    return image;
}

}  // namespace

QWidget* createAboutView(QWidget* parent) { return new AboutView(parent); }

AboutView::AboutView(QWidget* parent)
    : QWidget(parent),
      watcher_(new cells::Watcher(this, [this] { redraw(); })),
      content_(new QWidget(this)),
      icon_(new QLabel(content_)),
      name_(selectableText(QStringLiteral("Korvane"), 30, content_)),
      tagline_(selectableText(QString::fromUtf8(tagline), 20, content_)),
      description_(selectableText(QString::fromUtf8(description), 16, content_)),
      version_(selectableText(
          QStringLiteral("Version %1 \u00B7 Licence: GPL-3.0-or-later").arg(QStringLiteral(KORVANE_VERSION)), 14,
          content_)),
      licenceLink_(new LinkButton(QStringLiteral("GNU General Public License, version 3 or later"),
                                  QUrl(QStringLiteral("https://www.gnu.org/licenses/gpl-3.0.html")), content_)),
      iconsLink_(new LinkButton(QStringLiteral("Material Icons font: Apache License 2.0"),
                                QUrl(QStringLiteral("https://www.apache.org/licenses/LICENSE-2.0")), content_))
{
    // Name the emoji font up front: finding it through the platform's fallback search slows the first frame. The
    // text font's name is asked at the navigator's size, loaded by now: asking at the tagline's own size would load
    // that size once more just for the name.
    QFont taglineFont = tagline_->font();
    QFont named = taglineFont;
    named.setPixelSize(14);
    taglineFont.setFamilies({QFontInfo(named).family(), QStringLiteral("Noto Color Emoji"),
                             QStringLiteral("Segoe UI Emoji"), QStringLiteral("Apple Color Emoji")});
    tagline_->setFont(taglineFont);
    const QPixmap image = aboutIcon(devicePixelRatioF() > 1);
    if (!image.isNull()) icon_->setPixmap(image);
    icon_->setFixedHeight(120);
    icon_->setAccessibleName(QStringLiteral("Korvane icon"));
    description_->setWordWrap(true);

    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(60, 60, 60, 60);
    column->setSpacing(0);
    column->addWidget(icon_, 0, Qt::AlignLeft);
    column->addSpacing(20);
    column->addWidget(name_, 0, Qt::AlignLeft);
    column->addWidget(tagline_, 0, Qt::AlignLeft);
    column->addSpacing(20);
    column->addWidget(description_);
    column->addSpacing(20);
    column->addWidget(version_, 0, Qt::AlignLeft);
    column->addWidget(licenceLink_, 0, Qt::AlignLeft);
    column->addWidget(iconsLink_, 0, Qt::AlignLeft);
    // The column is laid out at its natural height (see resizeEvent); below it the stretch takes what is left.
    column->addStretch(1);
    column->setSizeConstraint(QLayout::SetNoConstraint);
    redraw();
}

bool AboutView::textsSelectable() const { return name_->textInteractionFlags() & Qt::TextSelectableByMouse; }

void AboutView::makeTextsSelectable()
{
    if (textsSelectable()) return;
    for (QLabel* label : {name_, tagline_, description_, version_}) {
        // In this order: the flags set a focus policy of their own (click only).
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        label->setFocusPolicy(Qt::StrongFocus);
    }
}

void AboutView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The screen does not scroll, and what does not fit is cut off at the bottom: the column keeps at least its
    // natural height for the width it has, rather than squeezing its texts into one another.
    const int natural = content_->heightForWidth(width());
    content_->setGeometry(0, 0, width(), std::max(height(), natural));
}

void AboutView::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    // A label that can be selected or take the focus lays its text out as a rich-text document, over and over while
    // the window settles (the tagline's colour emoji is decoded anew each time): several times the cost of drawing
    // plain text. The texts are drawn plain first and made selectable right after, which looks the same.
    if (!selectablePending_ && !textsSelectable()) {
        selectablePending_ = true;
        QTimer::singleShot(0, this, &AboutView::makeTextsSelectable);
    }
}

void AboutView::redraw()
{
    const bool dark = watcher_->watch(themeStateProvider);
    const QColor color = QColor::fromRgba(dark ? colors::aboutTextDark : colors::nearBlack);
    for (QLabel* label : {name_, tagline_, description_, version_}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, color);
        p.setColor(QPalette::Text, color);
        label->setPalette(p);
    }
    // The accent blue reads on both backgrounds; a lighter one on dark keeps the contrast up.
    const QColor link = dark ? QColor(0x64, 0xB5, 0xF6) : QColor::fromRgba(colors::deepBlue);
    licenceLink_->setColor(link);
    iconsLink_->setColor(link);
}
