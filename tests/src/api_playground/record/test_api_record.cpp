/*
 * Checks the plain data side of the API playground: how an ApiTool record prints, copies,
 * compares, hashes and is stored, and how request methods, URL parameters and request options
 * convert to text and back. The slots share no fields, so one test can be changed without touching
 * another. A slot whose name ends in _data fills a table, and Qt Test then runs the slot of the
 * same name once per row, fetching the cells with QFETCH. The pairs of conversions are tied
 * together by round trips, so a change to one direction has to be matched in the other.
 */
#include "src/api_playground/api_tool.h"
#include "src/api_playground/request_options.h"
#include "src/api_playground/request_type.h"
#include "src/api_playground/store/api_tool_schema.h"
#include "src/api_playground/url_params.h"

#include <QTest>

#include <stdexcept>
#include <unordered_set>

// Test table cells travel inside QVariant, so addColumn and QFETCH need the types known to Qt's
// meta-type system. With Row declared, QList<Row> counts as known too.
Q_DECLARE_METATYPE(RequestType)
Q_DECLARE_METATYPE(RequestOptions::Row)

class TestApiRecord final : public QObject {
    Q_OBJECT

private slots:
    void newTabRecordAsTextAndJson();
    void toJsonEscapesAndKeepsKeyOrder();
    void copyWithKeepsEverythingElse();
    void equalityCoversEveryField_data();
    void equalityCoversEveryField();
    void fromText_data();
    void fromText();
    void labelsAndNames();
    void storedFormRoundTripsAndFillsGaps();
    void readPropertyById();
    void paramsFollowTheUrl_data();
    void paramsFollowTheUrl();
    void urlFollowsTheParams_data();
    void urlFollowsTheParams();
    void requestOptionsRoundTrip();
};

// Pins both text forms of a fresh tab. They differ on purpose: toString writes the method as
// RequestType.get, while toJson writes the label GET. An absent id is null in both.
void TestApiRecord::newTabRecordAsTextAndJson()
{
    const ApiTool tab = ApiTool::newTab();
    QCOMPARE(tab.toString(), QStringLiteral("ApiTool(id: null, title: New, url: url, index: 0, reqestBody: , "
                                            "type: RequestType.get, response: response)"));
    // The comparison is letter for letter, so the key spelling reqestBody and the order of the
    // members are part of what is pinned.
    QCOMPARE(tab.toJson(),
             QStringLiteral("{\"id\":null,\"title\":\"New\",\"url\":\"url\",\"index\":0,\"reqestBody\":\"\","
                            "\"type\":\"GET\",\"response\":\"response\"}"));
    // The id is set on a copy, as a store would do after assigning one, and the text then shows 42
    // in place of null.
    ApiTool stored = tab;
    stored.setId(42);
    QVERIFY(stored.toString().startsWith(QStringLiteral("ApiTool(id: 42, title: New")));
}

void TestApiRecord::toJsonEscapesAndKeepsKeyOrder()
{
    const ApiTool record(-3, QStringLiteral("t\"é"), QStringLiteral("http://x/?a=1&b"), -9,
                         QStringLiteral("{\n\"k\": 1}"), RequestType::delete_, QString());
    // In these raw strings \" and \n are two characters each, which is the escaped form expected
    // in the JSON. The é and the & must come out unescaped, and negative numbers are kept.
    const QString expected = QStringLiteral(R"({"id":-3,"title":"t\"é","url":"http://x/?a=1&b","index":-9,)"
                                            R"("reqestBody":"{\n\"k\": 1}","type":"DELETE","response":""})");
    QCOMPARE(record.toJson(), expected);
    // An ordered_json keeps members in the order of insertion; a plain nlohmann::json would sort
    // them by name and give "id", "index", "reqestBody" first.
    const nlohmann::ordered_json map = record.toMap();
    QStringList keys;
    for (const auto& [key, value] : map.items()) keys << QString::fromStdString(key);
    QCOMPARE(keys, (QStringList{"id", "title", "url", "index", "reqestBody", "type", "response"}));
}

// copyWith takes an optional body and an optional method; whatever is left out comes from the
// source record.
void TestApiRecord::copyWithKeepsEverythingElse()
{
    const ApiTool record(9, QStringLiteral("A"), QStringLiteral("u"), 4, QStringLiteral("b"), RequestType::patch,
                         QStringLiteral("r"));
    const ApiTool same = record.copyWith();
    QCOMPARE(same, record);
    QCOMPARE(same.hashCode(), record.hashCode());

    // The body is the first argument, so std::nullopt has to hold its place when just the method
    // changes. The body "b" survives.
    const ApiTool post = record.copyWith(std::nullopt, RequestType::post);
    QCOMPARE(post.type(), RequestType::post);
    QCOMPARE(post, ApiTool(9, QStringLiteral("A"), QStringLiteral("u"), 4, QStringLiteral("b"), RequestType::post,
                           QStringLiteral("r")));

    const ApiTool body = record.copyWith(QStringLiteral("new"));
    QCOMPARE(body.reqestBody(), QStringLiteral("new"));
    QCOMPARE(body.type(), RequestType::patch);
    QCOMPARE(body.id(), record.id());
}

void TestApiRecord::equalityCoversEveryField_data()
{
    QTest::addColumn<int>("field");
    // The row number is the value the test switches on, so the names here must stay in the order
    // of its cases: row 5, "reqestBody", is case 5, and row 7, "response", lands in default.
    for (int i = 0; i < 8; ++i)
        QTest::newRow(std::array{"id", "absent id", "title", "url", "index", "reqestBody", "type", "response"}[i]) << i;
}

// Starts from the values of base, changes the one field picked by the row, and expects a record
// that is unequal to base. A new field in ApiTool needs a row and a case here.
void TestApiRecord::equalityCoversEveryField()
{
    QFETCH(int, field);
    const ApiTool base(1, QStringLiteral("t"), QStringLiteral("u"), 2, QStringLiteral("b"), RequestType::get,
                       QStringLiteral("r"));
    std::optional<std::int64_t> id = 1;
    QString title = QStringLiteral("t"), url = QStringLiteral("u"), body = QStringLiteral("b"),
            response = QStringLiteral("r");
    std::int64_t index = 2;
    RequestType type = RequestType::get;
    switch (field) {
        case 0:
            id = 2;
            break;
        case 1:
            id = std::nullopt;
            break;
        case 2:
            title += 'x';
            break;
        case 3:
            url += 'x';
            break;
        case 4:
            index = 3;
            break;
        case 5:
            body += 'x';
            break;
        case 6:
            type = RequestType::post;
            break;
        default:
            response += 'x';
            break;
    }
    const ApiTool changed(id, title, url, index, body, type, response);
    QVERIFY(!(changed == base));
    // Reached through a hash set, as the controller family reaches records.
    std::unordered_set<ApiTool> set{base};
    // A hash set needs hash and equality to agree: the changed record must be missed, while a
    // separately built record with equal fields must be found.
    QVERIFY(!set.contains(changed));
    QVERIFY(set.contains(ApiTool(1, QStringLiteral("t"), QStringLiteral("u"), 2, QStringLiteral("b"), RequestType::get,
                                 QStringLiteral("r"))));
}

void TestApiRecord::fromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<RequestType>("type");
    QTest::newRow("GET") << "GET" << RequestType::get;
    QTest::newRow("POST") << "POST" << RequestType::post;
    QTest::newRow("PATCH") << "PATCH" << RequestType::patch;
    QTest::newRow("DELETE") << "DELETE" << RequestType::delete_;
    QTest::newRow("PUT") << "PUT" << RequestType::put;
    QTest::newRow("HEAD") << "HEAD" << RequestType::head;
    QTest::newRow("OPTIONS") << "OPTIONS" << RequestType::options;
    // Matching is exact. "post" is not recognised and falls back to GET, as do "Get", the empty
    // text and the tab's short form "DEL".
    QTest::newRow("lower case is not a label") << "post" << RequestType::get;
    QTest::newRow("mixed case") << "Get" << RequestType::get;
    QTest::newRow("empty") << "" << RequestType::get;
    QTest::newRow("short tab text DEL") << "DEL" << RequestType::get;
}

void TestApiRecord::fromText()
{
    QFETCH(QString, text);
    QFETCH(RequestType, type);
    QCOMPARE(request_type::fromText(text), type);
}

void TestApiRecord::labelsAndNames()
{
    QCOMPARE(request_type::label(RequestType::delete_), QStringLiteral("DELETE"));
    // The enumerator ends in an underscore because delete is a C++ keyword; the printed name drops
    // it.
    QCOMPARE(request_type::toString(RequestType::delete_), QStringLiteral("RequestType.delete"));
    QCOMPARE(request_type::toString(RequestType::patch), QStringLiteral("RequestType.patch"));
    for (RequestType type : request_type::all) QCOMPARE(request_type::fromOrdinal(request_type::ordinal(type)), type);
    // The first four keep the stored bytes they always had; the later ones follow them.
    const QList<RequestType> byOrdinal{RequestType::get, RequestType::post, RequestType::patch,  RequestType::delete_,
                                       RequestType::put, RequestType::head, RequestType::options};
    // The ordinals are what a stored record holds, so the order is fixed: get is 0, delete_ is 3,
    // options is 6. A new method has to go after the last one, or stored records would change
    // their method.
    for (int i = 0; i < byOrdinal.size(); ++i) QCOMPARE(request_type::fromOrdinal(i), byOrdinal[i]);
    QCOMPARE(request_type::toString(RequestType::options), QStringLiteral("RequestType.options"));
    // With seven methods, 7 is one past the end and -1 is before the start; both read as GET
    // instead of failing.
    QCOMPARE(request_type::fromOrdinal(7), RequestType::get);
    QCOMPARE(request_type::fromOrdinal(-1), RequestType::get);
}

void TestApiRecord::storedFormRoundTripsAndFillsGaps()
{
    const ApiTool record(12, QStringLiteral("T"), QStringLiteral("U"), 5, QStringLiteral("B"), RequestType::patch,
                         QStringLiteral("R"));
    const api_tool_schema::StoredObject object = api_tool_schema::toStored(record);
    // The stored object carries the record's hash as a signed 64-bit number, so it is cast before
    // comparing.
    QCOMPARE(object.hashCode, std::int64_t(record.hashCode()));
    QCOMPARE(api_tool_schema::fromStored(object), record);

    // Sets just the id and an ordinal no method has. The unset texts read as empty strings, the
    // unset index as nullInt64, and method 7 as GET.
    api_tool_schema::StoredObject sparse;
    sparse.id = 3;
    sparse.type = 7;
    const ApiTool read = api_tool_schema::fromStored(sparse);
    QCOMPARE(read,
             ApiTool(3, QString(), QString(), api_tool_schema::nullInt64, QString(), RequestType::get, QString()));
    // Four texts of one UTF-16 unit each: 4 * (3 + 3) over the fixed part.
    const ApiTool small(1, "a", "b", 0, "c", RequestType::get, "d");
    // An empty text still costs its 3 bytes, so the two sizes are 4 * 6 = 24 and 4 * 3 = 12 over
    // the fixed part, which leaves 12.
    QCOMPARE(api_tool_schema::estimateSize(small) -
                 api_tool_schema::estimateSize(ApiTool(1, "", "", 0, "", RequestType::get, "")),
             std::size_t{12});
}

void TestApiRecord::readPropertyById()
{
    api_tool_schema::StoredObject object;
    object.title = QStringLiteral("T");
    object.type = 2;
    // std::get throws when the variant holds another type, so these lines check the type behind a
    // property id as well as its value.
    QCOMPARE(std::get<QString>(api_tool_schema::readProperty(object, 4)), QStringLiteral("T"));
    QCOMPARE(std::get<QString>(api_tool_schema::readProperty(object, 6)), QString());
    QCOMPARE(std::get<RequestType>(api_tool_schema::readProperty(object, 5)), RequestType::patch);
    QCOMPARE(std::get<std::int64_t>(api_tool_schema::readProperty(object, 1)), api_tool_schema::nullInt64);
    try {
        api_tool_schema::readProperty(object, 7);
        // Reached when no exception came. An exception other than std::out_of_range would also
        // fail the test, since it is not caught here.
        QFAIL("an unknown property id must fail");
    } catch (const std::out_of_range& error) {
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Unknown property with id 7"));
    }
}

using Rows = QList<RequestOptions::Row>;

void TestApiRecord::paramsFollowTheUrl_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<Rows>("rows");
    QTest::newRow("no query") << "http://h/p" << Rows{};
    QTest::newRow("two params") << "http://h/p?a=1&b=two" << Rows{{true, "a", "1"}, {true, "b", "two"}};
    QTest::newRow("repeated key") << "http://h/?k=1&k=2" << Rows{{true, "k", "1"}, {true, "k", "2"}};
    // The query is split before it is decoded: %26 becomes an & inside the value of q and does not
    // start a new parameter.
    QTest::newRow("encoded characters are shown decoded")
        << "http://h/?q=a%20b%26c&%C3%A9=%3D" << Rows{{true, "q", "a b&c"}, {true, QStringLiteral("é"), "="}};
    QTest::newRow("a name without value, fragment left out") << "http://h/?flag#top" << Rows{{true, "flag", ""}};
    QTest::newRow("half typed") << "http://h/?a=" << Rows{{true, "a", ""}};
}

// The second argument of fromUrl is the table as it was before the URL changed.
void TestApiRecord::paramsFollowTheUrl()
{
    QFETCH(QString, url);
    QFETCH(Rows, rows);
    QVERIFY(url_params::fromUrl(url, {}) == rows);
    // Disabled rows are not in the URL, so they stay after its own.
    const Rows withDisabled = url_params::fromUrl(url, {{false, "off", "1"}, {true, "gone", "2"}});
    // The enabled row "gone" is dropped because the URL no longer names it, while the disabled
    // "off" is appended. For "two params" the result is a, b, off.
    QVERIFY(withDisabled == rows + Rows({{false, "off", "1"}}));
}

void TestApiRecord::urlFollowsTheParams_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("expected");
    QTest::newRow("adds a query") << "http://h/p" << Rows{{true, "a", "1"}} << "http://h/p?a=1";
    QTest::newRow("replaces the query, keeps the fragment")
        << "http://h/p?x=9#frag" << Rows{{true, "a", "1"}, {true, "a", "2"}} << "http://h/p?a=1&a=2#frag";
    // A space is written as %20 and a plus as %2B, so neither can be mistaken for the other when
    // the URL is read again.
    QTest::newRow("encodes what needs it")
        << "http://h/" << Rows{{true, "q", QStringLiteral("a b&c=é+")}} << "http://h/?q=a%20b%26c%3D%C3%A9%2B";
    // With no enabled row left, the question mark goes as well.
    QTest::newRow("disabled rows stay out") << "http://h/?a=1" << Rows{{false, "a", "1"}} << "http://h/";
}

void TestApiRecord::urlFollowsTheParams()
{
    QFETCH(QString, url);
    QFETCH(Rows, rows);
    QFETCH(QString, expected);
    const QString written = url_params::withParams(url, rows);
    QCOMPARE(written, expected);
    // And back: the table the new URL gives holds the enabled rows.
    Rows enabled;
    // Disabled rows are left out of the comparison because the URL cannot carry them and fromUrl
    // is given no earlier table here.
    for (const auto& row : rows)
        if (row.enabled) enabled << row;
    QVERIFY(url_params::fromUrl(written, {}) == enabled);
}

// Two headers of the same name, a colon and a non-ASCII letter in the password, and a disabled
// form row are there to catch a lossy conversion to JSON.
void TestApiRecord::requestOptionsRoundTrip()
{
    RequestOptions options;
    options.params = {{true, "a", "1"}, {false, "b", "2"}};
    options.headers = {{true, "X-One", "v"}, {true, "X-One", "w"}};
    options.auth = RequestOptions::Auth::basic;
    options.user = QStringLiteral("ada");
    options.password = QStringLiteral("pä:ss");
    options.bodyKind = RequestOptions::BodyKind::form;
    options.form = {{true, "name", "A B"}, {true, "sym", "&=+"}, {false, "off", "x"}};
    options.bodyWithGet = true;
    const std::optional<RequestOptions> back = RequestOptions::fromJson(options.toJson());
    QVERIFY(back.has_value());
    QVERIFY(*back == options);
    // Basic authorization is the UTF-8 bytes of user, colon and password in Base64. The second
    // colon belongs to the password.
    QCOMPARE(options.authorization(), "Basic " + QByteArray("ada:pä:ss").toBase64());
    // Form encoding writes a space as +, unlike the URL's %20, so a real plus has to be %2B. The
    // disabled row is not sent.
    QCOMPARE(options.formBody(), QByteArray("name=A+B&sym=%26%3D%2B"));
    // The user and password stay filled in; the kind alone decides which fields make the header.
    options.auth = RequestOptions::Auth::bearer;
    options.token = QStringLiteral("t0k");
    QCOMPARE(options.authorization(), QByteArray("Bearer t0k"));
    // A top level that is not an object gives no options at all, unlike the damaged members below,
    // which leave the rest readable.
    QVERIFY(!RequestOptions::fromJson("[1]").has_value());
    // Damaged parts fall back to the defaults.
    const std::optional<RequestOptions> odd =
        RequestOptions::fromJson(R"({"auth":"magic","body":7,"params":3,"bodyWithGet":"yes"})");
    QVERIFY(odd.has_value());
    QVERIFY(*odd == RequestOptions());
}

QTEST_MAIN(TestApiRecord)
#include "test_api_record.moc"
