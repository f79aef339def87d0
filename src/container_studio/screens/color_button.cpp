/*
 * Keeps one colour in step across a swatch icon, a hex field and a hint label. A choice in the
 * dialog and finished hex text both end in apply, which clears the hint, hands the colour to
 * setColor and then reports it through onChanged_ if it differs from the old one. An owner comes
 * in at setColor, which reports nothing, so passing a value back starts no loop.
 */
#include "src/container_studio/screens/color_button.h"

#include "platform/cells/watcher.h"
#include "src/app/common_providers.h"
#include "src/app/theme/theme.h"
#include "src/container_studio/screens/control_look.h"
#include "src/widgets/palette.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>

ColorButton::ColorButton(const QString& label, QRgb color, std::function<void(QRgb)> onChanged, QWidget* parent)
    : QWidget(parent),
      watcher_(new cells::Watcher(this, [this] { redraw(); })),
      name_(label),
      color_(color),
      onChanged_(std::move(onChanged)),
      label_(new QLabel(label, this)),
      swatch_(new QPushButton(this)),
      hexField_(new QLineEdit(this)),
      hint_(new QLabel(this))
{
    QFont f = label_->font();
    f.setPixelSize(14);
    label_->setFont(f);
    label_->setBuddy(swatch_);
    f.setPixelSize(12);
    hint_->setFont(f);
    swatch_->setFixedSize(40, 24);
    swatch_->setProperty("swatch", true);  // styled without padding: the colour fills it
    swatch_->setAccessibleName(label);
    swatch_->setToolTip(QStringLiteral("Pick %1").arg(label.toLower()));
    hexField_->setFixedWidth(96);
    hexField_->setAccessibleName(label + QStringLiteral(" hex"));
    hexField_->setPlaceholderText(QStringLiteral("#AARRGGBB"));
    hint_->setAccessibleName(label + QStringLiteral(" hint"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 4, 20, 4);
    row->addWidget(label_);
    row->addStretch(1);
    row->addWidget(hint_);
    row->addWidget(swatch_);
    row->addWidget(hexField_);

    connect(swatch_, &QPushButton::clicked, this, [this] { pick(); });
    connect(hexField_, &QLineEdit::editingFinished, this, [this] { commitHex(); });
    // color_ already equals color here, so it is the swatch's null icon that makes this first call
    // paint it.
    setColor(color);
    redraw();
}

QString ColorButton::hex(QRgb color)
{
    // Padding to eight digits keeps a small alpha in place: 0x0A0000FF gives #0A0000FF.
    return QLatin1Char('#') + QStringLiteral("%1").arg(quint32(color), 8, 16, QLatin1Char('0')).toUpper();
}

bool ColorButton::parseHex(const QString& text, QRgb* color)
{
    static const QRegularExpression pattern(QStringLiteral("^#?([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$"));
    const QString trimmed = text.trimmed();
    const QRegularExpressionMatch m = pattern.match(trimmed);
    if (!m.hasMatch()) return false;
    const QString digits = m.captured(1);
    // The pattern lets through at most eight hex digits, which fit 32 bits, so this cannot fail.
    // Six digits get full alpha: FF8000 becomes 0xFFFF8000, while 80FF8000 keeps its alpha of
    // 0x80.
    const quint32 value = digits.toUInt(nullptr, 16);
    *color = digits.size() == 6 ? (0xFF000000u | value) : value;
    return true;
}

void ColorButton::setColor(QRgb color)
{
    // Every slider movement passes the colour back in; only a real change may cost a new swatch.
    const bool changed = color != color_ || swatch_->icon().isNull();
    color_ = color;
    const QString text = hex(color);
    // Edited text is left alone while the field has the focus. Otherwise it is replaced, and a
    // hint that opens with a quote goes too, since it complains about that text.
    if (!hexField_->hasFocus() || !hexField_->isModified()) {
        if (hexField_->text() != text) hexField_->setText(text);
        if (hint_->text().startsWith(QLatin1Char('"'))) hint_->clear();
    }
    if (!changed) return;
    swatch_->setAccessibleDescription(text);
    paintSwatch();
}

void ColorButton::apply(QRgb color)
{
    hint_->clear();
    // Compared before setColor overwrites color_; afterwards the two would be equal.
    const bool changed = color != color_;
    setColor(color);
    if (changed && onChanged_) onChanged_(color);
}

bool ColorButton::commitHex()
{
    QRgb parsed = 0;
    if (!parseHex(hexField_->text(), &parsed)) {
        hint_->setText(
            QStringLiteral("\"%1\" is no colour: use #RRGGBB or #AARRGGBB").arg(hexField_->text().trimmed()));
        return false;
    }
    // After Enter the field still has the focus, and setColor would leave modified text as typed;
    // clearing the flag lets ff8000 turn into #FFFF8000.
    hexField_->setModified(false);
    apply(parsed);
    return true;
}

void ColorButton::pick()
{
    const QColor chosen =
        QColorDialog::getColor(QColor::fromRgba(color_), window(), QStringLiteral("Pick %1").arg(name_.toLower()),
                               QColorDialog::ShowAlphaChannel | QColorDialog::DontUseNativeDialog);
    // A cancelled dialog returns an invalid colour, which changes nothing.
    if (chosen.isValid()) apply(chosen.rgba());
}

void ColorButton::paintSwatch()
{
    // A checkerboard under the colour shows how transparent it is.
    QPixmap pixmap(swatch_->size() - QSize(12, 10));
    pixmap.fill(QColor::fromRgba(colors::white));
    {
        QPainter p(&pixmap);
        const int cell = 4;
        // Odd rows of cells start one cell in: y = 4 starts at x = 4, y = 8 at x = 0 again.
        for (int y = 0; y < pixmap.height(); y += cell)
            for (int x = (y / cell) % 2 * cell; x < pixmap.width(); x += 2 * cell)
                p.fillRect(x, y, cell, cell, QColor::fromRgba(colors::lightGrey));
        p.fillRect(pixmap.rect(), QColor::fromRgba(color_));
    }
    swatch_->setIcon(pixmap);
    swatch_->setIconSize(pixmap.size());
}

void ColorButton::redraw()
{
    const bool dark = watcher_->watch(themeStateProvider);
    ControlLook::applyLabels({label_, hint_}, dark);
    ControlLook::apply({swatch_, hexField_}, dark);
}
