/*
 * Compares the highlighter's classes with those a Node script reports for the same corpus texts.
 * All texts of a language go to the script in one run as pairs of language and text, and the
 * answers are matched to the samples by position, so order must be kept on both sides. The first
 * difference in a sample is logged with its surroundings, and the test fails at the end if there
 * was one.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include "corpus.h"
#include "scopes_by_code_point.h"
#include "tests/support/node_oracle.h"

using highlight_corpus::Sample;

// Every code point of every corpus text must get the innermost class that highlight.js 10.7.3 gives it.
class HighlightOracleTest final : public QObject {
    Q_OBJECT

private slots:
    void matchesHighlightJs_data()
    {
        QTest::addColumn<int>("language");
        QTest::newRow("json corpus") << int(highlight::Language::Json);
        QTest::newRow("dart corpus") << int(highlight::Language::Dart);
    }

    void matchesHighlightJs()
    {
        QFETCH(int, language);
        const std::vector<Sample> samples = language == int(highlight::Language::Json)
                                                ? highlight_corpus::jsonSamples()
                                                : highlight_corpus::dartSamples();
        QJsonArray input;
        for (const Sample& sample : samples)
            input.append(QJsonArray{language == int(highlight::Language::Json) ? "json" : "dart",
                                    QString::fromStdString(sample.text)});
        const auto run =
            test_support::runNodeScript(QStringLiteral(KORVANE_SOURCE_DIR "/tests/platform/highlight/hljs_classes.js"),
                                        QJsonDocument(input).toJson(QJsonDocument::Compact));
        QVERIFY2(run.ok, qPrintable(run.error));
        // Output that does not parse gives an empty array, which the size check below then reports
        // before anything is indexed.
        const QJsonArray results = QJsonDocument::fromJson(run.out).array();
        QCOMPARE(results.size(), qsizetype(samples.size()));

        int failures = 0;
        for (std::size_t k = 0; k < samples.size(); ++k) {
            std::vector<std::string> expected;
            // Answers are run-length coded as class and count: ["string", 3] followed by ["", 1]
            // expands to four entries, one per code point.
            for (const QJsonValue& runValue : results[qsizetype(k)].toArray()) {
                const QJsonArray pair = runValue.toArray();
                for (int n = 0; n < pair[1].toInt(); ++n) expected.push_back(pair[0].toString().toStdString());
            }
            const auto actual = highlight_corpus::classesByCodePoint(samples[k].language, samples[k].text);
            std::size_t at = 0;
            while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
            // Both lists must be used up. If one is merely the start of the other, the sample
            // still counts as a failure.
            if (at == expected.size() && at == actual.size()) continue;
            if (++failures <= 8) {
                const QString text = QString::fromStdString(samples[k].text);
                // Positions count code points, while QString counts UTF-16 units, where an emoji
                // takes two; indexing the QString directly would shift the context.
                const QList<uint> codePoints = text.toUcs4();
                QString context;
                // Shows 20 code points before the mismatch and up to 19 after it. The test on at
                // avoids unsigned wrap near the start of the text.
                for (std::size_t c = at >= 20 ? at - 20 : 0; c < at + 20 && c < std::size_t(codePoints.size()); ++c)
                    context += (c == at ? QStringLiteral("⟦") : QString()) +
                               QString::fromUcs4(reinterpret_cast<const char32_t*>(&codePoints[qsizetype(c)]), 1);
                qWarning("%s: code point %zu: highlight.js \"%s\", ours \"%s\"; near: %s", samples[k].name.c_str(), at,
                         at < expected.size() ? expected[at].c_str() : "<end>",
                         at < actual.size() ? std::string(actual[at]).c_str() : "<end>",
                         qPrintable(context.replace('\n', QStringLiteral("\\n"))));
            }
        }
        QCOMPARE(failures, 0);
    }
};

QTEST_GUILESS_MAIN(HighlightOracleTest)
#include "highlight_oracle_test.moc"
