#include "src/class_generator/generator_options_bar.h"

#include "src/widgets/palette.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QPalette>
#include <QPushButton>
#include <QSettings>

namespace {

const QString kFieldsKey = QStringLiteral("generator/fields");
const QString kStyleKey = QStringLiteral("generator/style");
const QString kFinalKey = QStringLiteral("generator/final");
const QString kCopyWithKey = QStringLiteral("generator/copyWith");
const QString kEqualityKey = QStringLiteral("generator/equality");
const QString kToStringKey = QStringLiteral("generator/toString");
const QString kDatesKey = QStringLiteral("generator/dates");
const QString kSortKey = QStringLiteral("generator/sort");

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
    QSettings settings;
    classgen::GeneratorOptions o;
    // An unknown stored value (from a later version, or edited by hand) keeps the default.
    o.fields = classgen::fieldModeFromName(settings.value(kFieldsKey).toString().toStdString()).value_or(o.fields);
    o.style = classgen::classStyleFromName(settings.value(kStyleKey).toString().toStdString()).value_or(o.style);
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

    // Three rows, so that the bar fits the output column of the smallest window without cutting a label:
    // the two lists; three boxes and Copy; three boxes and Save.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 6);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(2);
    grid->addWidget(fields_, 0, 0, 1, 2);
    grid->addWidget(style_, 0, 2, 1, 2);
    grid->addWidget(final_, 1, 0);
    grid->addWidget(copyWith_, 1, 1);
    grid->addWidget(equality_, 1, 2);
    grid->addWidget(copy_, 1, 3);
    grid->addWidget(toString_, 2, 0);
    grid->addWidget(dates_, 2, 1);
    grid->addWidget(sort_, 2, 2);
    grid->addWidget(save_, 2, 3);
    for (int column = 0; column < 3; ++column) grid->setColumnStretch(column, 1);
    for (QComboBox* box : {fields_, style_}) box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    connect(fields_, &QComboBox::currentIndexChanged, this, [this] { changed(); });
    connect(style_, &QComboBox::currentIndexChanged, this, [this] { changed(); });
    for (QCheckBox* b : {final_, copyWith_, equality_, toString_, dates_, sort_})
        connect(b, &QCheckBox::toggled, this, [this] { changed(); });
}

void GeneratorOptionsBar::changed()
{
    classgen::GeneratorOptions o;
    o.fields = static_cast<classgen::FieldMode>(std::max(0, fields_->currentIndex()));
    o.style = static_cast<classgen::ClassStyle>(std::max(0, style_->currentIndex()));
    o.finalFields = final_->isChecked();
    o.copyWith = copyWith_->isChecked();
    o.equality = equality_->isChecked();
    o.toStringMethod = toString_->isChecked();
    o.dates = dates_->isChecked();
    o.sortMembers = sort_->isChecked();
    if (o == options_) return;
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
    if (onChange_) onChange_(o);
}

void GeneratorOptionsBar::applyColors(bool dark)
{
    // Set on the bar, the colours reach every box and button in it, and the combo boxes' pop-up lists.
    QPalette p = QApplication::palette();
    const QColor text = QColor::fromRgba(dark ? colors::lightGrey : colors::nearBlack);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Active, role, text);
        p.setColor(QPalette::Inactive, role, text);
        if (dark) p.setColor(QPalette::Disabled, role, QColor::fromRgba(colors::grey));
    }
    if (dark) {
        const QColor surface = QColor::fromRgba(colors::darkSurface);
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
            p.setColor(role, surface);
        p.setColor(QPalette::AlternateBase, QColor::fromRgba(colors::nearBlack));
        p.setColor(QPalette::Highlight, QColor::fromRgba(colors::blue));
        p.setColor(QPalette::HighlightedText, QColor::fromRgba(colors::white));
    }
    setPalette(p);
}
