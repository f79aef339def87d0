#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// The Data Class Generator screen's record: the JSON sample and the class name as typed. The generated
// text is never stored (`dartOutput` stays empty); it is made anew at every drawing.
class DataClassGenerator final {
public:
    DataClassGenerator() = default;
    DataClassGenerator(QString jsonInput, QString dartOutput, QString className);

    const QString& jsonInput() const { return jsonInput_; }
    const QString& dartOutput() const { return dartOutput_; }
    const QString& className() const { return className_; }

    DataClassGenerator copyWith(std::optional<QString> jsonInput = std::nullopt,
                                std::optional<QString> className = std::nullopt) const;

    // "KorvaneClass" when the typed name is empty or holds a blank, else the name as typed.
    QString effectiveClassName() const;

    QVariantMap toMap() const;
    QString toJson() const;
    QString toString() const;

    bool operator==(const DataClassGenerator& other) const;
    bool operator!=(const DataClassGenerator& other) const { return !(*this == other); }

private:
    QString jsonInput_;
    QString dartOutput_;
    QString className_;
};

std::size_t qHash(const DataClassGenerator& record, std::size_t seed = 0) noexcept;
