/*
 * Keeps the controls, options_ and the preferences in step. Construction reads the preferences and
 * sets the controls from them; after that a change in any list or box leads to changed(), which
 * reads all eight back into one value, saves it and hands it to the handler. Layout follows its
 * own path: resizeEvent() asks widthFor() how much room an arrangement needs, and arrange() moves
 * the controls between grid cells. The order in the constructor matters: controls first, then the
 * grid, then the signals.
 */
#include "src/class_generator/generator_options_bar.h"

#include "src/widgets/palette.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QPalette>
#include <QPushButton>
#include <QSettings>

#include <algorithm>

namespace {

// storedOptions() and changed() share these keys. If one of the strings changes, a choice saved
// under the old key reads as never set.
const QString kFieldsKey = QStringLiteral("generator/fields");
const QString kStyleKey = QStringLiteral("generator/style");
const QString kFinalKey = QStringLiteral("generator/final");
const QString kCopyWithKey = QStringLiteral("generator/copyWith");
const QString kEqualityKey = QStringLiteral("generator/equality");
const QString kToStringKey = QStringLiteral("generator/toString");
const QString kDatesKey = QStringLiteral("generator/dates");
const QString kSortKey = QStringLiteral("generator/sort");

// The accessible name is passed apart from the text, since the text carries an ampersand for its
// access key and may be mostly symbols.
QCheckBox* checkBox(const QString& text, const QString& accessible, bool checked, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setAccessibleName(accessible);
    box->setChecked(checked);
    return box;
}

}  // namespace

classgen::GeneratorOptions GeneratorOptionsBar::storedOptions()
{
    // The default constructor finds its store by the organisation and application names set on
    // QCoreApplication, so those have to be set before this runs.
    QSettings settings;
    classgen::GeneratorOptions o;
    // An unknown stored value (from a later version, or edited by hand) keeps the default.
    o.fields = classgen::fieldModeFromName(settings.value(kFieldsKey).toString().toStdString()).value_or(o.fields);
    o.style = classgen::classStyleFromName(settings.value(kStyleKey).toString().toStdString()).value_or(o.style);
    // A missing key gives false here, whatever default the struct has; only the two modes above
    // fall back on the struct.
    o.finalFields = settings.value(kFinalKey, false).toBool();
    o.copyWith = settings.value(kCopyWithKey, false).toBool();
    o.equality = settings.value(kEqualityKey, false).toBool();
    o.toStringMethod = settings.value(kToStringKey, false).toBool();
    o.dates = settings.value(kDatesKey, false).toBool();
    o.sortMembers = settings.value(kSortKey, false).toBool();
    return o;
}

GeneratorOptionsBar::GeneratorOptionsBar(QWidget* parent) : QWidget(parent), options_(storedOptions())
{
    fields_ = new QComboBox(this);
    // The row order has to follow the values of classgen::FieldMode, because the row index is set
    // from that enum below and cast back to it in changed(). A row inserted in the middle would
    // shift the meaning of those after it. The style list is tied to ClassStyle in the same way.
    fields_->addItem(QStringLiteral("Nullable fields"), QStringLiteral("nullable"));
    fields_->addItem(QStringLiteral("Required when always present"), QStringLiteral("required-when-present"));
    fields_->addItem(QStringLiteral("All fields required"), QStringLiteral("required"));
    fields_->setAccessibleName(QStringLiteral("Fields"));
    fields_->setCurrentIndex(static_cast<int>(options_.fields));
    style_ = new QComboBox(this);
    style_->addItem(QStringLiteral("Plain classes"), QStringLiteral("plain"));
    style_->addItem(QStringLiteral("json_serializable"), QStringLiteral("json_serializable"));
    style_->addItem(QStringLiteral("freezed"), QStringLiteral("freezed"));
    style_->setAccessibleName(QStringLiteral("Style"));
    style_->setCurrentIndex(static_cast<int>(options_.style));
    // The character after the ampersand is the access key. The six boxes use F, Y, =, T, D and O,
    // so another box needs one that is still free.
    final_ = checkBox(QStringLiteral("&final"), QStringLiteral("Final fields"), options_.finalFields, this);
    copyWith_ = checkBox(QStringLiteral("cop&yWith"), QStringLiteral("copyWith"), options_.copyWith, this);
    equality_ =
        checkBox(QStringLiteral("&== / hashCode"), QStringLiteral("Equality and hashCode"), options_.equality, this);
    toString_ = checkBox(QStringLiteral("&toString"), QStringLiteral("toString"), options_.toStringMethod, this);
    dates_ =
        checkBox(QStringLiteral("&DateTime"), QStringLiteral("DateTime from ISO 8601 strings"), options_.dates, this);
    sort_ =
        checkBox(QStringLiteral("S&ort"), QStringLiteral("Sort members alphabetically"), options_.sortMembers, this);
    copy_ = new QPushButton(QStringLiteral("Copy"), this);
    copy_->setAccessibleName(QStringLiteral("Copy the generated classes"));
    copy_->setToolTip(QStringLiteral("Copy the generated classes (Ctrl+Shift+C)"));
    save_ = new QPushButton(QStringLiteral("Save as .dart"), this);
    save_->setAccessibleName(QStringLiteral("Save as .dart"));

    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(0, 0, 0, 6);
    grid_->setHorizontalSpacing(10);
    grid_->setVerticalSpacing(2);
    // Sizes the lists by a minimum contents length instead of their longest entry, so a long entry
    // does not force the whole bar wide.
    for (QComboBox* box : {fields_, style_}) box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // columns_ is still 0 here, so this call does place the controls; a later resize picks the
    // arrangement that fits.
    arrange(4);

    // Connected only now because changed() reads all eight controls: a signal sent while they were
    // being built would reach pointers not yet set.
    connect(fields_, &QComboBox::currentIndexChanged, this, [this] { changed(); });
    connect(style_, &QComboBox::currentIndexChanged, this, [this] { changed(); });
    for (QCheckBox* b : {final_, copyWith_, equality_, toString_, dates_, sort_})
        connect(b, &QCheckBox::toggled, this, [this] { changed(); });
}

QList<QWidget*> GeneratorOptionsBar::inReadingOrder() const
{
    // widthFor() and arrange() both fill the one- and two-column grids from this order, so what is
    // measured is what gets laid out.
    return {fields_, style_, final_, copyWith_, equality_, toString_, dates_, sort_, copy_, save_};
}

// The side margins are 0, so only controls and gaps are added up. `columns` must be at least 1, as
// it is used as a divisor.
int GeneratorOptionsBar::widthFor(int columns) const
{
    // What each control needs to show its label whole; the lists can show their choice shortened.
    const auto need = [](const QWidget* w) {
        return qobject_cast<const QComboBox*>(w) ? w->minimumSizeHint().width() : w->sizeHint().width();
    };
    const int spacing = grid_->horizontalSpacing();
    if (columns == 4) {
        // Each column needs the wider of its two controls in the lower rows. The lists span two
        // columns apiece and are therefore weighed separately.
        const int first = std::max(need(final_), need(toString_));
        const int second = std::max(need(copyWith_), need(dates_));
        const int third = std::max(need(equality_), need(sort_));
        const int fourth = std::max(need(copy_), need(save_));
        return std::max({first + second + third + fourth + 3 * spacing, need(fields_) + spacing + need(style_),
                         first + second + spacing + need(style_)});
    }
    // Controls are dealt out in turn: with two columns, the even positions (fields, final,
    // equality, dates, Copy) set the first width and the odd ones the second.
    QList<int> widths(columns, 0);
    const QList<QWidget*> order = inReadingOrder();
    for (int i = 0; i < order.size(); ++i) widths[i % columns] = std::max(widths[i % columns], need(order[i]));
    int total = (columns - 1) * spacing;
    for (const int width : widths) total += width;
    return total;
}

void GeneratorOptionsBar::arrange(int columns)
{
    // Resizing calls this again and again; an unchanged count leaves the grid alone.
    if (columns == columns_) return;
    columns_ = columns;
    // removeWidget() only takes a control out of the grid. It stays a child of the bar and can be
    // added again.
    for (QWidget* w : inReadingOrder()) grid_->removeWidget(w);
    // Stretch belongs to the grid's columns, not to the controls, so what a wider arrangement left
    // behind is cleared first.
    for (int column = 0; column < 4; ++column) grid_->setColumnStretch(column, 0);
    if (columns == 4) {
        // Three rows: the two lists; three boxes and Copy; three boxes and Save.
        grid_->addWidget(fields_, 0, 0, 1, 2);
        grid_->addWidget(style_, 0, 2, 1, 2);
        grid_->addWidget(final_, 1, 0);
        grid_->addWidget(copyWith_, 1, 1);
        grid_->addWidget(equality_, 1, 2);
        grid_->addWidget(copy_, 1, 3);
        grid_->addWidget(toString_, 2, 0);
        grid_->addWidget(dates_, 2, 1);
        grid_->addWidget(sort_, 2, 2);
        grid_->addWidget(save_, 2, 3);
        // Spare width goes to the three columns of boxes; the button column gets no stretch.
        for (int column = 0; column < 3; ++column) grid_->setColumnStretch(column, 1);
        return;
    }
    const QList<QWidget*> order = inReadingOrder();
    // With two columns, toString_ at position 5 lands in row 2, column 1.
    for (int i = 0; i < order.size(); ++i) grid_->addWidget(order[i], i / columns, i % columns);
    for (int column = 0; column < columns; ++column) grid_->setColumnStretch(column, 1);
}

void GeneratorOptionsBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A narrow output column (a narrow window) takes the controls in two columns, or one, rather than cutting
    // their labels; the bar's width never depends on its arrangement, so this settles at once.
    int columns = 1;
    // The widest arrangement is tried first. If neither fits, one column is used even when that is
    // too wide as well.
    for (const int candidate : {4, 2}) {
        if (widthFor(candidate) <= width()) {
            columns = candidate;
            break;
        }
    }
    arrange(columns);
}

void GeneratorOptionsBar::changed()
{
    classgen::GeneratorOptions o;
    // currentIndex() is -1 when nothing is selected; that counts as the first row.
    o.fields = static_cast<classgen::FieldMode>(std::max(0, fields_->currentIndex()));
    o.style = static_cast<classgen::ClassStyle>(std::max(0, style_->currentIndex()));
    o.finalFields = final_->isChecked();
    o.copyWith = copyWith_->isChecked();
    o.equality = equality_->isChecked();
    o.toStringMethod = toString_->isChecked();
    o.dates = dates_->isChecked();
    o.sortMembers = sort_->isChecked();
    // A signal that leaves the choices as they were neither saves nor notifies.
    if (o == options_) return;
    // Stored before the handler runs, so options() already gives the new choices inside it.
    options_ = o;
    QSettings settings;
    settings.setValue(kFieldsKey, QString::fromUtf8(classgen::fieldModeName(o.fields).data()));
    settings.setValue(kStyleKey, QString::fromUtf8(classgen::classStyleName(o.style).data()));
    settings.setValue(kFinalKey, o.finalFields);
    settings.setValue(kCopyWithKey, o.copyWith);
    settings.setValue(kEqualityKey, o.equality);
    settings.setValue(kToStringKey, o.toStringMethod);
    settings.setValue(kDatesKey, o.dates);
    settings.setValue(kSortKey, o.sortMembers);
    // The handler may be unset, and calling an empty std::function would throw.
    if (onChange_) onChange_(o);
}

void GeneratorOptionsBar::applyColors(bool dark)
{
    // Set on the bar, the colours reach every box and button in it, and the combo boxes' pop-up lists.
    QPalette p = QApplication::palette();
    // Light mode changes just the active and inactive text; disabled text and the surfaces keep
    // the application's colours. As the palette starts afresh on each call, nothing dark is left
    // after switching back.
    const QColor text = QColor::fromRgba(dark ? colors::lightGrey : colors::nearBlack);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Active, role, text);
        p.setColor(QPalette::Inactive, role, text);
        if (dark) p.setColor(QPalette::Disabled, role, QColor::fromRgba(colors::grey));
    }
    if (dark) {
        const QColor surface = QColor::fromRgba(colors::darkSurface);
        // Without a colour group, setColor() sets the active, inactive and disabled colours
        // together.
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
            p.setColor(role, surface);
        p.setColor(QPalette::AlternateBase, QColor::fromRgba(colors::nearBlack));
        p.setColor(QPalette::Highlight, QColor::fromRgba(colors::blue));
        p.setColor(QPalette::HighlightedText, QColor::fromRgba(colors::white));
    }
    setPalette(p);
}
