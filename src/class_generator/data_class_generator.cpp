/*
 * Holds the generator screen's texts as a value without setters: an edit makes a new record
 * through copyWith. Comparison and hash cover the same three texts, so equal records hash alike.
 * The map, JSON and string forms carry the texts as stored; only effectiveClassName puts the
 * default name in.
 */
#include "src/class_generator/data_class_generator.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString kDefaultClassName = QStringLiteral("KorvaneClass");
}

DataClassGenerator::DataClassGenerator(QString jsonInput, QString dartOutput, QString className)
    : jsonInput_(std::move(jsonInput)), dartOutput_(std::move(dartOutput)), className_(std::move(className))
{
}

DataClassGenerator DataClassGenerator::copyWith(std::optional<QString> jsonInput,
                                                std::optional<QString> className) const
{
    // An omitted argument keeps the old text, while an empty string that is passed replaces it.
    // The copy's output is empty, so text made from older inputs is not carried along.
    return DataClassGenerator(jsonInput ? std::move(*jsonInput) : jsonInput_, QString(),
                              className ? std::move(*className) : className_);
}

QString DataClassGenerator::effectiveClassName() const
{
    // Tests for the space character alone: "My Class" gives the default, "MyClass" stays.
    if (className_.isEmpty() || className_.contains(QLatin1Char(' '))) return kDefaultClassName;
    return className_;
}

QVariantMap DataClassGenerator::toMap() const
{
    return {{QStringLiteral("jsonInput"), jsonInput_},
            {QStringLiteral("dartOutput"), dartOutput_},
            {QStringLiteral("className"), className_}};
}

QString DataClassGenerator::toJson() const
{
    // QJsonObject keeps its keys sorted, so className comes first in the text whatever the order
    // of insertion.
    QJsonObject object;
    object.insert(QStringLiteral("jsonInput"), jsonInput_);
    object.insert(QStringLiteral("dartOutput"), dartOutput_);
    object.insert(QStringLiteral("className"), className_);
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString DataClassGenerator::toString() const
{
    return QStringLiteral("DataClassGenerator(jsonInput: ") + jsonInput_ + QStringLiteral(", dartOutput: ") +
           dartOutput_ + QStringLiteral(", className: ") + className_ + QLatin1Char(')');
}

bool DataClassGenerator::operator==(const DataClassGenerator& other) const
{
    return jsonInput_ == other.jsonInput_ && dartOutput_ == other.dartOutput_ && className_ == other.className_;
}

std::size_t qHash(const DataClassGenerator& record, std::size_t seed) noexcept
{
    return (qHash(record.jsonInput()) ^ qHash(record.dartOutput()) ^ qHash(record.className())) ^ seed;
}
