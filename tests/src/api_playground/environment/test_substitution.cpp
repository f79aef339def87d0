/*
 * Checks that {{name}} placeholders are replaced from a list of variables, first in one string and
 * then across a whole request. The table rows feed substitutes(), which compares both the new text
 * and the list of names that had no value. The other tests call resolve() for a request with its
 * options and body, resolvedForScreen() for text meant to be shown, and unknownMessage() for the
 * list of missing names. The tests that need values take them from variables(), so a change to
 * that list moves the expected strings in several tests.
 */
#include "src/api_playground/environment/substitution.h"

#include <QTest>

using Vars = QList<Environment::Variable>;

class TestSubstitution final : public QObject {
    Q_OBJECT

private slots:
    void substitutes_data();
    void substitutes();
    void wholeRequestIncludingHeaderAuthAndBody();
    void secretsAreMaskedForTheScreen();
    void unknownNamesAreToldOnce();
};

void TestSubstitution::substitutes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("unknown");
    QTest::newRow("plain text untouched") << "http://127.0.0.1/a"
                                          << "http://127.0.0.1/a" << QStringList{};
    QTest::newRow("url") << "{{base_url}}/users"
                         << "http://127.0.0.1:8080/users" << QStringList{};
    QTest::newRow("spaces inside braces") << "{{ base_url }}/x"
                                          << "http://127.0.0.1:8080/x" << QStringList{};
    QTest::newRow("two in one") << "{{base_url}}/{{id}}"
                                << "http://127.0.0.1:8080/42" << QStringList{};
    QTest::newRow("header value") << "Bearer {{token}}"
                                  << "Bearer s3cr3t" << QStringList{};
    QTest::newRow("json body") << R"({"id": {{id}}, "name": "{{name}}"})"
                               << R"({"id": 42, "name": "ada"})" << QStringList{};
    QTest::newRow("unknown left in place") << "{{base_url}}/{{nope}}"
                                           << "http://127.0.0.1:8080/{{nope}}" << QStringList{"nope"};
    // Replacement is a single pass. The value of template is "{{id}} and {{nope}}", and it lands
    // in the text as it is: {{id}} does not become 42, and nope is not reported because it came
    // from a value and not from the input.
    QTest::newRow("value with braces is not expanded again") << "x={{template}}"
                                                             << "x={{id}} and {{nope}}" << QStringList{};
    // A value that contains its own name ends after one replacement, so it can't loop forever. The
    // result looks like the input, but the unknown list stays empty because the name was found.
    QTest::newRow("value naming itself") << "{{loop}}"
                                         << "{{loop}}" << QStringList{};
    // Without the closing braces there is no name to look up, so the text stays and nothing is
    // reported.
    QTest::newRow("unclosed braces") << "{{base_url"
                                     << "{{base_url" << QStringList{};
    // A variable with an empty value counts as known: the placeholder disappears and the name is
    // not reported.
    QTest::newRow("empty value") << "a{{empty}}b"
                                 << "ab" << QStringList{};
    QTest::newRow("last row of a name wins") << "{{twice}}"
                                             << "second" << QStringList{};
}

namespace {
// The third field marks a value as secret; only token sets it. The order of the two rows named
// twice matters, since the later one has to win.
Vars variables()
{
    return {{"base_url", "http://127.0.0.1:8080", false},
            {"id", "42", false},
            {"name", "ada", false},
            {"token", "s3cr3t", true},
            {"template", "{{id}} and {{nope}}", false},
            {"loop", "{{loop}}", false},
            {"empty", "", false},
            {"twice", "first", false},
            {"twice", "second", false}};
}
}  // namespace

void TestSubstitution::substitutes()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(QStringList, unknown);
    // The secret flag has no effect here: the "header value" row expects the token in clear,
    // because this text is meant for sending.
    const substitution::Result result = substitution::substitute(text, variables());
    QCOMPARE(result.text, expected);
    QCOMPARE(result.unknown, unknown);
}

void TestSubstitution::wholeRequestIncludingHeaderAuthAndBody()
{
    RequestOptions options;
    // The second row is disabled and names an unknown variable. It must come back unchanged and
    // must not add nope to request.unknown.
    options.params = {{true, "page", "{{id}}"}, {false, "off", "{{nope}}"}};
    // The second header has its placeholder in the name, so names are resolved as well as values.
    options.headers = {{true, "X-User", "{{name}}"}, {true, "X-{{name}}", "1"}};
    options.auth = RequestOptions::Auth::bearer;
    options.token = "{{token}}";
    options.form = {{true, "who", "{{name}}"}};
    const substitution::Request request =
        substitution::resolve("{{base_url}}/u?page={{id}}", R"({"t":"{{token}}"})", options, variables());
    QCOMPARE(request.url, QStringLiteral("http://127.0.0.1:8080/u?page=42"));
    QCOMPARE(request.options.params[0].value, QStringLiteral("42"));
    // A disabled row is not sent, so its unknown name does not stop the request.
    QCOMPARE(request.options.params[1].value, QStringLiteral("{{nope}}"));
    QCOMPARE(request.options.headers[0].value, QStringLiteral("ada"));
    QCOMPARE(request.options.headers[1].name, QStringLiteral("X-ada"));
    QCOMPARE(request.options.token, QStringLiteral("s3cr3t"));
    // authorization() is built from the resolved token, so the header gets the value and not the
    // placeholder.
    QCOMPARE(request.options.authorization(), QByteArray("Bearer s3cr3t"));
    QCOMPARE(request.options.form[0].value, QStringLiteral("ada"));
    QCOMPARE(request.body, QStringLiteral(R"({"t":"s3cr3t"})"));
    QVERIFY(request.unknown.isEmpty());

    // The same options are used again with another kind of auth, so the params, headers and form
    // from above are resolved a second time and add no unknown names.
    options.auth = RequestOptions::Auth::basic;
    options.user = "{{name}}";
    options.password = "{{password}}";
    const substitution::Request basic = substitution::resolve("{{base_url}}", "{{body}}", options, variables());
    QCOMPARE(basic.options.user, QStringLiteral("ada"));
    // Names missing from the options come before those missing from the body, so the order of this
    // list is part of the check.
    QCOMPARE(basic.unknown, (QStringList{"password", "body"}));
}

void TestSubstitution::secretsAreMaskedForTheScreen()
{
    const QString shown = substitution::resolvedForScreen("{{base_url}}?t={{token}}&u={{nope}}", variables());
    // The secret is replaced by three dots whatever its length, while the unknown name stays
    // readable in its braces.
    QCOMPARE(shown, QStringLiteral("http://127.0.0.1:8080?t=•••&u={{nope}}"));
    QVERIFY(!shown.contains(QStringLiteral("s3cr3t")));
}

void TestSubstitution::unknownNamesAreToldOnce()
{
    const substitution::Result result = substitution::substitute("{{a}}{{b}}{{a}}", {});
    // With no variables each name is unknown. The second {{a}} adds nothing, and the names keep
    // the order of their first appearance.
    QCOMPARE(result.unknown, (QStringList{"a", "b"}));
    const QString message = substitution::unknownMessage(result.unknown);
    QVERIFY2(message.contains(QStringLiteral("{{a}}, {{b}}")), qPrintable(message));
    QVERIFY(message.startsWith(QStringLiteral("Not sent")));
}

QTEST_MAIN(TestSubstitution)
#include "test_substitution.moc"
