/*
 * Turns a pasted curl command into the playground's request, and a request back into a curl
 * command. On the way in, the text is first cut into words by the quoting rules of a POSIX shell
 * or of the Windows command line, whichever it looks like. The words are then matched against the
 * option tables and gathered in local variables, and the method, authorization, body kind and
 * headers are settled once the last word is read, since they depend on each other. The first
 * problem found ends the import with a message. The way out writes POSIX quoting and spells
 * headers and bodies in forms the import reads.
 */
#include "src/api_playground/curl/curl_command.h"

#include "src/api_playground/url_params.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <map>

namespace curl_command {
namespace {

// A carriage return is not in the list because splitWords has turned those into newlines before
// either splitter runs.
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'); }

// $'...' of bash: backslash escapes as in C.
qsizetype readAnsiC(QStringView text, qsizetype at, QString& word, bool& closed)
{
    // Starts just past the opening $' and appends to word, which may already hold the front of the
    // same word. Returns the place after the closing quote. When the text runs out first, closed
    // stays false and the caller must report it.
    closed = false;
    while (at < text.size()) {
        const QChar c = text[at];
        if (c == QLatin1Char('\'')) {
            closed = true;
            return at + 1;
        }
        // A backslash that is the last character has nothing to escape, so it is kept as it is;
        // the loop then ends with the quote still open.
        if (c != QLatin1Char('\\') || at + 1 >= text.size()) {
            word += c;
            ++at;
            continue;
        }
        const QChar e = text[at + 1];
        at += 2;
        switch (e.unicode()) {
            case 'n':
                word += QLatin1Char('\n');
                break;
            case 't':
                word += QLatin1Char('\t');
                break;
            case 'r':
                word += QLatin1Char('\r');
                break;
            case 'a':
                word += QChar(7);
                break;
            case 'b':
                word += QChar(8);
                break;
            case 'e':
            case 'E':
                word += QChar(27);
                break;
            case 'f':
                word += QChar(12);
                break;
            case 'v':
                word += QChar(11);
                break;
            case 'x':
            case 'u':
            case 'U': {
                // The most hex digits each escape may take. With \x414 the loop below stops after
                // two digits, giving the character A, and the last 4 is read as plain text.
                const int most = e == QLatin1Char('x') ? 2 : e == QLatin1Char('u') ? 4 : 8;
                qsizetype end = at;
                // The mask keeps the argument within what isxdigit accepts, and the test against
                // 128 then rejects characters that only look like digits once masked: U+0130 masks
                // to 0x30, which is the digit 0.
                while (end < text.size() && end - at < most && std::isxdigit(text[end].unicode() & 0x7f) &&
                       text[end].unicode() < 128)
                    ++end;
                // No digit follows, so there is no code to convert: the backslash and the letter
                // stay in the word.
                if (end == at) {
                    word += QLatin1Char('\\');
                    word += e;
                    break;
                }
                const uint code = text.mid(at, end - at).toString().toUInt(nullptr, 16);
                at = end;
                if (e == QLatin1Char('x')) {
                    // A byte: kept as the character of that code when on its own (ASCII), as bash would write it.
                    word += QChar(char16_t(code));
                } else {
                    // Goes through UCS-4 because a point above U+FFFF does not fit one QChar:
                    // \U0001F600 becomes a surrogate pair.
                    const char32_t point = char32_t(code);
                    word += QString::fromUcs4(&point, 1);
                }
                break;
            }
            default:
                // \\ \' \" \? and anything else: the character itself (unknown escapes keep the backslash).
                if (e == QLatin1Char('\\') || e == QLatin1Char('\'') || e == QLatin1Char('"') ||
                    e == QLatin1Char('?')) {
                    word += e;
                } else {
                    word += QLatin1Char('\\');
                    word += e;
                }
        }
    }
    return at;
}

// One pass in which each kind of quote adds to the same word, so -H'Accept: x' comes out as the
// single word -HAccept: x. Nothing is expanded: a $ that does not open $'...' is an ordinary
// character. An unclosed quote gives nullopt, with the reason in error if the caller passed one.
std::optional<QStringList> splitPosix(QStringView text, QString* error)
{
    QStringList words;
    QString word;
    // Kept apart from word being empty, so that '' yields an empty word while several blanks in a
    // row yield none.
    bool inWord = false;
    qsizetype i = 0;
    const auto finish = [&] {
        if (inWord) words << word;
        word.clear();
        inWord = false;
    };
    while (i < text.size()) {
        const QChar c = text[i];
        if (isBlank(c)) {
            finish();
            ++i;
        } else if (c == QLatin1Char('\\')) {
            // Tested before inWord is set, so a continuation neither starts nor ends a word: ab,
            // backslash, newline, cd gives abcd.
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
                i += 2;  // a line continuation
                continue;
            }
            inWord = true;
            // A backslash at the very end adds no character, and i then goes one past the size,
            // which the loop's < test allows for.
            if (i + 1 < text.size()) word += text[i + 1];
            i += 2;
        } else if (c == QLatin1Char('\'')) {
            // Nothing is special inside single quotes, not even a backslash, so the next quote is
            // the end. A quote within such text must be written '\'' as shellQuoted does: close,
            // escaped quote, open again.
            const qsizetype end = text.indexOf(QLatin1Char('\''), i + 1);
            if (end < 0) {
                if (error) *error = QStringLiteral("a single quote is not closed");
                return std::nullopt;
            }
            inWord = true;
            word += text.mid(i + 1, end - i - 1);
            i = end + 1;
        } else if (c == QLatin1Char('$') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\'')) {
            bool closed = false;
            inWord = true;
            i = readAnsiC(text, i + 2, word, closed);
            if (!closed) {
                if (error) *error = QStringLiteral("a $'...' quote is not closed");
                return std::nullopt;
            }
        } else if (c == QLatin1Char('"')) {
            inWord = true;
            ++i;
            bool closed = false;
            while (i < text.size()) {
                const QChar d = text[i];
                if (d == QLatin1Char('"')) {
                    closed = true;
                    ++i;
                    break;
                }
                // Inside double quotes a backslash goes away only before a newline or one of the
                // four characters below. Before anything else both characters stay, so the \n of a
                // JSON string reaches the body as two characters.
                if (d == QLatin1Char('\\') && i + 1 < text.size()) {
                    const QChar e = text[i + 1];
                    if (e == QLatin1Char('\n')) {
                        i += 2;
                        continue;
                    }
                    if (e == QLatin1Char('"') || e == QLatin1Char('\\') || e == QLatin1Char('$') ||
                        e == QLatin1Char('`')) {
                        word += e;
                        i += 2;
                        continue;
                    }
                }
                word += d;
                ++i;
            }
            if (!closed) {
                if (error) *error = QStringLiteral("a double quote is not closed");
                return std::nullopt;
            }
        } else {
            inWord = true;
            word += c;
            ++i;
        }
    }
    finish();
    return words;
}

// cmd.exe first (carets escape the next character outside its quotes, a caret at a line's end joins the next
// line), then the C runtime's rules for splitting the command line into words.
std::optional<QStringList> splitWindows(QStringView text, QString* error)
{
    QString joined;
    {
        // A caret followed by blanks up to the line's end still continues the line.
        static const QRegularExpression caretEnd(QStringLiteral("\\^[ \\t]+\\n"));
        // First pass, standing for cmd.exe. It works on a copy in which blanks after a line-ending
        // caret are gone, because the loop looks at just the one character after a caret.
        QString source = text.toString();
        source.replace(caretEnd, QStringLiteral("^\n"));
        bool quoted = false;
        for (qsizetype i = 0; i < source.size(); ++i) {
            const QChar c = source[i];
            // The escaped character is copied without being looked at, so ^" puts a quote in the
            // result but does not switch quoted on. That keeps later carets working: ^"a^&b^"
            // becomes "a&b". A caret before a newline drops both, and one at the end of the text
            // is dropped.
            if (!quoted && c == QLatin1Char('^')) {
                if (i + 1 < source.size()) {
                    if (source[i + 1] != QLatin1Char('\n')) joined += source[i + 1];
                    ++i;
                }
                continue;
            }
            if (c == QLatin1Char('"')) quoted = !quoted;
            joined += c;
        }
    }
    QStringList words;
    QString word;
    bool inWord = false;
    // Second pass, over the text without its carets. This quoted starts afresh and follows the C
    // runtime: quotes that came from ^" do count here.
    bool quoted = false;
    for (qsizetype i = 0; i < joined.size();) {
        const QChar c = joined[i];
        if (c == QLatin1Char('\\')) {
            // Backslashes matter only in front of a quote, so the whole run is counted before
            // deciding. Two and a quote give one backslash and a quote that opens or closes; three
            // and a quote give one backslash and a literal quote.
            qsizetype n = 0;
            while (i + n < joined.size() && joined[i + n] == QLatin1Char('\\')) ++n;
            inWord = true;
            if (i + n < joined.size() && joined[i + n] == QLatin1Char('"')) {
                word += QString(n / 2, QLatin1Char('\\'));
                if (n % 2) {
                    word += QLatin1Char('"');
                    i += n + 1;
                } else {
                    i += n;  // the quote toggles below
                }
            } else {
                // No quote follows the run, so each backslash stands for itself and a path such as
                // C:\dir stays whole.
                word += QString(n, QLatin1Char('\\'));
                i += n;
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            inWord = true;
            // Within quotes, a doubled quote is one literal quote and the quoting goes on: "a""b"
            // gives a"b. Outside quotes the pair opens and closes, which leaves an empty word if
            // nothing else touches it.
            if (quoted && i + 1 < joined.size() && joined[i + 1] == QLatin1Char('"')) {
                word += QLatin1Char('"');
                i += 2;
                continue;
            }
            quoted = !quoted;
            ++i;
            continue;
        }
        if (!quoted && isBlank(c)) {
            if (inWord) words << word;
            word.clear();
            inWord = false;
            ++i;
            continue;
        }
        inWord = true;
        word += c;
        ++i;
    }
    if (quoted) {
        if (error) *error = QStringLiteral("a double quote is not closed");
        return std::nullopt;
    }
    if (inWord) words << word;
    return words;
}

// What an option means to parse, whose apply has a case for each value. Options that act alike
// share a value, as data and data-ascii do. A new value needs its case there, or the option is
// silently accepted.
enum class Opt {
    url,
    request,
    header,
    data,
    dataRaw,
    dataBinary,
    dataUrlencode,
    json,
    user,
    get,
    head,
    userAgent,
    referer,
    cookie,
    form,
    ignored,      // changes nothing the tab sends
    ignoredArg,   // as above, with an argument
    unsupported,  // understood, but the playground cannot do it
};

// takesArg must be right even for options that are ignored or refused: parse uses it to decide
// whether the next word belongs to the option, and a wrong false would make the file name after -o
// look like a URL. why is put after "is not supported: it", so it starts with a verb.
struct OptInfo {
    Opt kind;
    bool takesArg;
    const char* why = nullptr;  // for unsupported ones
};

// Keyed by the name without its dashes and built at the first call. An option missing here makes
// the import fail by name, so one that should have no effect must be listed as ignored.
const std::map<QString, OptInfo>& longOptions()
{
    static const std::map<QString, OptInfo> table = [] {
        std::map<QString, OptInfo> t;
        // emplace keeps the first entry for a name, so adding the same name again further down
        // changes nothing.
        const auto add = [&t](const char* name, Opt kind, bool arg, const char* why = nullptr) {
            t.emplace(QString::fromLatin1(name), OptInfo{kind, arg, why});
        };
        add("url", Opt::url, true);
        add("request", Opt::request, true);
        add("header", Opt::header, true);
        add("data", Opt::data, true);
        add("data-ascii", Opt::data, true);
        add("data-raw", Opt::dataRaw, true);
        add("data-binary", Opt::dataBinary, true);
        add("data-urlencode", Opt::dataUrlencode, true);
        add("json", Opt::json, true);
        add("user", Opt::user, true);
        add("get", Opt::get, false);
        add("head", Opt::head, false);
        add("user-agent", Opt::userAgent, true);
        add("referer", Opt::referer, true);
        add("cookie", Opt::cookie, true);
        add("form", Opt::form, true);
        add("form-string", Opt::form, true);
        for (const char* name :
             {"compressed", "silent", "show-error", "location", "verbose", "include", "fail", "fail-with-body",
              "globoff", "progress-bar", "no-progress-meter", "no-buffer", "http1.1", "http2", "location-trusted"})
            add(name, Opt::ignored, false);
        for (const char* name : {"output", "write-out", "max-redirs", "stderr", "trace", "trace-ascii"})
            add(name, Opt::ignoredArg, true);
        add("insecure", Opt::unsupported, false, "turns off certificate checks, which the playground always makes");
        add("max-time", Opt::unsupported, true, "sets a time limit; use the tab's time-out instead");
        add("connect-timeout", Opt::unsupported, true, "sets a time limit; use the tab's time-out instead");
        add("proxy", Opt::unsupported, true, "sends through a proxy");
        add("cert", Opt::unsupported, true, "sends a client certificate");
        add("key", Opt::unsupported, true, "sends a client certificate");
        add("cacert", Opt::unsupported, true, "trusts another certificate authority");
        add("upload-file", Opt::unsupported, true, "uploads a file");
        add("oauth2-bearer", Opt::unsupported, true, "sets a token through an option; use an Authorization header");
        add("digest", Opt::unsupported, false, "asks for digest authentication");
        add("ntlm", Opt::unsupported, false, "asks for NTLM authentication");
        add("negotiate", Opt::unsupported, false, "asks for Negotiate authentication");
        add("anyauth", Opt::unsupported, false, "lets curl pick an authentication scheme");
        add("cookie-jar", Opt::unsupported, true, "keeps cookies in a file");
        add("resolve", Opt::unsupported, true, "sends to another address than the URL's");
        add("connect-to", Opt::unsupported, true, "sends to another address than the URL's");
        return t;
    }();
    return table;
}

// Maps a letter to a long name, so the meaning of an option is written down once. Each name here
// must also be in longOptions: parse looks it up with at(), which throws when it is missing.
const std::map<QChar, const char*>& shortOptions()
{
    static const std::map<QChar, const char*> table{
        {QLatin1Char('X'), "request"},    {QLatin1Char('H'), "header"},      {QLatin1Char('d'), "data"},
        {QLatin1Char('u'), "user"},       {QLatin1Char('G'), "get"},         {QLatin1Char('I'), "head"},
        {QLatin1Char('A'), "user-agent"}, {QLatin1Char('e'), "referer"},     {QLatin1Char('b'), "cookie"},
        {QLatin1Char('F'), "form"},       {QLatin1Char('s'), "silent"},      {QLatin1Char('S'), "show-error"},
        {QLatin1Char('L'), "location"},   {QLatin1Char('v'), "verbose"},     {QLatin1Char('i'), "include"},
        {QLatin1Char('f'), "fail"},       {QLatin1Char('g'), "globoff"},     {QLatin1Char('#'), "progress-bar"},
        {QLatin1Char('N'), "no-buffer"},  {QLatin1Char('o'), "output"},      {QLatin1Char('w'), "write-out"},
        {QLatin1Char('k'), "insecure"},   {QLatin1Char('m'), "max-time"},    {QLatin1Char('x'), "proxy"},
        {QLatin1Char('E'), "cert"},       {QLatin1Char('T'), "upload-file"}, {QLatin1Char('c'), "cookie-jar"},
    };
    return table;
}

// A header as the command gives it. The list keeps the command's order and repeats, and turns into
// the request's rows only at the end of parse, after the Authorization and Content-Type entries
// have been dealt with.
struct Header {
    QString name;
    QString value;
};

// The media type without its parameters, for comparing: "Application/JSON; charset=utf-8" gives
// application/json. An empty text stays empty, which parse reads as no type given.
QString baseType(const QString& contentType) { return contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower(); }

bool isJsonType(const QString& contentType)
{
    // The +json ending takes in types built on JSON, such as application/problem+json.
    const QString base = baseType(contentType);
    return base == QLatin1String("application/json") || base == QLatin1String("text/json") ||
           base.endsWith(QLatin1String("+json"));
}

// The rows of an application/x-www-form-urlencoded body; nullopt when a part is not name=value.
std::optional<QList<RequestOptions::Row>> formRows(const QString& data)
{
    // Empty data is refused here because it has no name=value part; parse itself supplies the
    // empty list when the command names the form type.
    if (data.isEmpty()) return std::nullopt;
    QList<RequestOptions::Row> rows;
    for (const QString& pair : data.split(QLatin1Char('&'))) {
        // Splits at the first equals sign, so a=b=c is the name a with the value b=c. One part
        // without a sign, or an empty one as in a=1&&b=2, refuses the whole body, and parse then
        // keeps it as text rather than lose a piece.
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        if (pair.isEmpty() || equals < 0) return std::nullopt;
        // The plus signs must turn into spaces before the percent decoding: a+b%2Bc gives "a b+c".
        // The other way round, the decoded plus would become a space too.
        const auto decode = [](QString part) {
            return QUrl::fromPercentEncoding(part.replace(QLatin1Char('+'), QLatin1Char(' ')).toUtf8());
        };
        rows.append({true, decode(pair.left(equals)), decode(pair.mid(equals + 1))});
    }
    return rows;
}

// Ignores case, so -X post is taken as POST. A method the playground has no type for gives
// nullopt, which parse reports.
std::optional<RequestType> methodOf(const QString& text)
{
    for (const RequestType type : request_type::all)
        if (request_type::label(type).compare(text, Qt::CaseInsensitive) == 0) return type;
    return std::nullopt;
}

}  // namespace

std::optional<QStringList> splitWords(QStringView command, QString* error)
{
    QString text = command.toString();
    // The pair goes first: replacing lone carriage returns first would make two newlines of each
    // line end, and the second would cut the word after a continued line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A caret at a line's end or a caret before a quote marks text meant for cmd.exe. Text with
    // neither is read by the POSIX rules.
    static const QRegularExpression windowsLook(QStringLiteral("\\^[ \\t]*\\n|\\^\""));
    if (windowsLook.match(text).hasMatch()) return splitWindows(text, error);
    return splitPosix(text, error);
}

// Works in stages: split, record each option, settle the method, then authorization, headers and
// body. The request is stored in out as the last step, so the failing returns carry an error and
// no request.
Parsed parse(QStringView command)
{
    Parsed out;
    const auto fail = [&out](const QString& why) {
        out.error = why;
        return out;
    };
    QString splitError;
    const std::optional<QStringList> split = splitWords(command.trimmed(), &splitError);
    if (!split) return fail(splitError);
    const QStringList& words = *split;
    if (words.isEmpty() || (words.front().compare(QLatin1String("curl"), Qt::CaseInsensitive) != 0 &&
                            words.front().compare(QLatin1String("curl.exe"), Qt::CaseInsensitive) != 0))
        return fail(QStringLiteral("it does not start with curl"));

    QString url;
    bool haveUrl = false;
    // Stays unset without -X, so that an explicit -X GET can be told from the GET that is just the
    // default.
    std::optional<QString> method;
    bool getFlag = false;
    bool headFlag = false;
    bool jsonFlag = false;
    bool haveData = false;
    QStringList dataParts;
    QList<Header> headers;
    std::optional<QString> userSpec;

    // Records one option in the variables above and returns an empty text, or returns the problem
    // in words. shownName is the option as the user typed it, so a message says -d or --data to
    // match. A repeated -X or -u replaces the earlier one, while headers and data add up.
    const auto apply = [&](const QString& shownName, const OptInfo& info, const QString& arg) -> QString {
        switch (info.kind) {
            case Opt::url:
                if (haveUrl) return QStringLiteral("it names more than one URL (%1 and %2)").arg(url, arg);
                url = arg;
                haveUrl = true;
                return {};
            case Opt::request:
                method = arg;
                return {};
            case Opt::header: {
                if (arg.startsWith(QLatin1Char('@')))
                    return QStringLiteral("%1 %2 reads headers from a file, which cannot be imported")
                        .arg(shownName, arg);
                // Only the first colon divides, so "X-Time: 10:30" has the value 10:30. The
                // semicolon form counts only when there is no colon at all, and only with nothing
                // but blanks after the semicolon.
                const qsizetype colon = arg.indexOf(QLatin1Char(':'));
                const qsizetype semicolon = arg.indexOf(QLatin1Char(';'));
                if (colon < 0 && semicolon > 0 && arg.mid(semicolon + 1).trimmed().isEmpty()) {
                    headers.append({arg.left(semicolon).trimmed(), QString()});  // "Name;" sends an empty value
                    return {};
                }
                if (colon <= 0) return QStringLiteral("the header \"%1\" has no name: value form").arg(arg);
                const QString name = arg.left(colon).trimmed();
                const QString value = arg.mid(colon + 1).trimmed();
                // "Name:" only removes a header curl would add of its own; the playground adds none of those.
                if (!value.isEmpty()) headers.append({name, value});
                return {};
            }
            case Opt::data:
            case Opt::dataBinary:
            case Opt::json:
                if (arg.startsWith(QLatin1Char('@')))
                    return QStringLiteral(
                               "%1 %2 reads the body from a file, which cannot be imported; paste the "
                               "body instead")
                        .arg(shownName, arg);
                [[fallthrough]];
            case Opt::dataRaw:
                // --data-raw enters here, past the test for @, so its text may start with that
                // sign and is still the body itself.
                haveData = true;
                if (info.kind == Opt::json) {
                    jsonFlag = true;
                    // Several --json parts are joined as they are.
                    if (dataParts.isEmpty())
                        dataParts << arg;
                    else
                        dataParts.back() += arg;
                } else {
                    dataParts << arg;
                }
                return {};
            case Opt::dataUrlencode: {
                // Whichever sign comes first decides. "q=a b" gives q=a%20b, with the name left as
                // written; "=a&b" has no name and gives a%26b; a text with neither sign is encoded
                // whole. An @ first would name a file.
                const qsizetype at = arg.indexOf(QRegularExpression(QStringLiteral("[=@]")));
                if (at >= 0 && arg[at] == QLatin1Char('@'))
                    return QStringLiteral("%1 %2 reads the value from a file, which cannot be imported")
                        .arg(shownName, arg);
                const QString name = at > 0 ? arg.left(at) : QString();
                const QString content = at >= 0 ? arg.mid(at + 1) : arg;
                const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(content));
                haveData = true;
                dataParts << (name.isEmpty() ? encoded : name + QLatin1Char('=') + encoded);
                return {};
            }
            case Opt::user:
                userSpec = arg;
                return {};
            case Opt::get:
                getFlag = true;
                return {};
            case Opt::head:
                headFlag = true;
                return {};
            case Opt::userAgent:
                headers.append({QStringLiteral("User-Agent"), arg});
                return {};
            case Opt::referer:
                headers.append({QStringLiteral("Referer"), arg});
                return {};
            case Opt::cookie:
                if (!arg.contains(QLatin1Char('=')))
                    return QStringLiteral("%1 %2 reads cookies from a file, which cannot be imported")
                        .arg(shownName, arg);
                headers.append({QStringLiteral("Cookie"), arg});
                return {};
            case Opt::form:
                return QStringLiteral(
                           "%1 (a multipart form upload) is not supported; the playground sends JSON, "
                           "text or URL-encoded form bodies")
                    .arg(shownName);
            case Opt::ignored:
            case Opt::ignoredArg:
                return {};
            case Opt::unsupported:
                return QStringLiteral("%1 is not supported: it %2").arg(shownName, QString::fromLatin1(info.why));
        }
        return {};
    };

    bool optionsOver = false;
    // Starts at 1 because word 0 is curl itself. A word that is not an option goes through apply
    // as a URL, so it meets the same check for a second URL as --url does.
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString& word = words[i];
        if (optionsOver || !word.startsWith(QLatin1Char('-')) || word == QLatin1String("-")) {
            if (const QString problem = apply(QStringLiteral("the URL"), OptInfo{Opt::url, true}, word);
                !problem.isEmpty())
                return fail(problem);
            continue;
        }
        if (word == QLatin1String("--")) {
            optionsOver = true;
            continue;
        }
        if (word.startsWith(QLatin1String("--"))) {
            const QString name = word.mid(2);
            // The name must match in full: --data=x is looked up as "data=x" and refused.
            const auto found = longOptions().find(name);
            if (found == longOptions().end())
                return fail(QStringLiteral("the option %1 is not one the import knows").arg(word));
            QString arg;
            if (found->second.takesArg) {
                if (i + 1 >= words.size()) return fail(QStringLiteral("the option %1 has no value").arg(word));
                // Taken whatever it looks like, so a value may begin with a dash. Moving i on
                // keeps the loop from reading it again as an option or URL.
                arg = words[++i];
            }
            if (const QString problem = apply(word, found->second, arg); !problem.isEmpty()) return fail(problem);
            continue;
        }
        // A cluster of short options: -sSL, -XPOST, -H'Accept: x'.
        for (qsizetype k = 1; k < word.size(); ++k) {
            const QChar letter = word[k];
            const auto found = shortOptions().find(letter);
            const QString shown = QStringLiteral("-") + letter;
            if (found == shortOptions().end())
                return fail(QStringLiteral("the option %1 is not one the import knows").arg(shown));
            // From here a short option is handled exactly as its long form, apart from the name
            // shown in messages.
            const OptInfo& info = longOptions().at(QString::fromLatin1(found->second));
            QString arg;
            if (info.takesArg) {
                if (k + 1 < word.size()) {
                    arg = word.mid(k + 1);
                } else {
                    if (i + 1 >= words.size()) return fail(QStringLiteral("the option %1 has no value").arg(shown));
                    arg = words[++i];
                }
                // The rest of the word, or the word after it, was the argument, so the cluster
                // ends here. In -XPOST the letters of POST must not be read as options.
                k = word.size();
            }
            if (const QString problem = apply(shown, info, arg); !problem.isEmpty()) return fail(problem);
        }
    }
    // The second test is for an empty quoted word, which counts as a URL given but names nothing.
    if (!haveUrl || url.isEmpty()) return fail(QStringLiteral("it has no URL"));

    TabRequest tab;
    // Separate data options make one body: -d a=1 -d b=2 gives a=1&b=2.
    QString data = dataParts.join(QLatin1Char('&'));
    if (getFlag && haveData) {
        if (!data.isEmpty()) {
            // With -G the data joins the query, which must come before the fragment: /p?x=1#top
            // with a=2 gives /p?x=1&a=2#top.
            const qsizetype hash = url.indexOf(QLatin1Char('#'));
            const QString fragment = hash < 0 ? QString() : url.mid(hash);
            QString base = hash < 0 ? url : url.left(hash);
            base += (base.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + data;
            url = base + fragment;
        }
        // The data now lives in the URL. Left set, it would also be sent as a body and make the
        // default method POST.
        haveData = false;
        data.clear();
    }
    RequestType type = haveData ? RequestType::post : RequestType::get;
    if (headFlag) type = RequestType::head;
    if (getFlag && !method) type = RequestType::get;
    // An explicit -X is applied last and wins over the defaults above, so -X PUT with -d is a PUT
    // with a body. Together with --head, only -X HEAD agrees.
    if (method) {
        const std::optional<RequestType> named = methodOf(*method);
        if (!named)
            return fail(QStringLiteral("the method %1 is not one the playground sends (GET, POST, PUT, PATCH, DELETE, "
                                       "HEAD, OPTIONS)")
                            .arg(*method));
        if (headFlag && *named != RequestType::head)
            return fail(QStringLiteral("it asks for both --head and -X %1").arg(*method));
        type = *named;
    }
    if (haveData && (type == RequestType::head || type == RequestType::options))
        return fail(
            QStringLiteral("it sends a body with %1, which the playground cannot do").arg(request_type::label(type)));

    tab.method = type;
    tab.url = url;
    RequestOptions& options = tab.options;
    // Read from the URL after -G has added to it, so that data is among the parameters as well.
    options.params = url_params::fromUrl(url, {});

    // Authorization: -u as Basic, a Bearer header as the token.
    if (userSpec) {
        // Divides at the first colon, so a password may hold colons itself: u:p:w is the user u
        // with the password p:w. A colon with nothing after it is an empty password, which is
        // accepted.
        const qsizetype colon = userSpec->indexOf(QLatin1Char(':'));
        if (colon < 0)
            return fail(QStringLiteral("-u %1 has no password, which curl would ask for; write -u '%1:password'")
                            .arg(*userSpec));
        options.auth = RequestOptions::Auth::basic;
        options.user = userSpec->left(colon);
        options.password = userSpec->mid(colon + 1);
    }
    QList<Header> rows;
    for (const Header& header : headers) {
        if (header.name.compare(QLatin1String("Authorization"), Qt::CaseInsensitive) == 0) {
            if (userSpec) return fail(QStringLiteral("it has both -u and an Authorization header"));
            // The 7 below is the length of "Bearer " with its space. Once a token is set, auth is
            // no longer none, so a second Bearer header stays an ordinary row, as does an
            // Authorization header of another scheme.
            if (header.value.startsWith(QLatin1String("Bearer "), Qt::CaseInsensitive) &&
                options.auth == RequestOptions::Auth::none) {
                options.auth = RequestOptions::Auth::bearer;
                options.token = header.value.mid(7);
                continue;
            }
        }
        rows.append(header);
    }
    // Must come before the search for the Content-Type row below: the row added here is what makes
    // the body count as JSON.
    if (jsonFlag) {
        // --json adds these two unless the command gives its own.
        const auto has = [&rows](const char* name) {
            return std::any_of(rows.begin(), rows.end(), [name](const Header& h) {
                return h.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
            });
        };
        if (!has("Content-Type")) rows.append({QStringLiteral("Content-Type"), QStringLiteral("application/json")});
        if (!has("Accept")) rows.append({QStringLiteral("Accept"), QStringLiteral("application/json")});
    }

    // The loop does not stop at a match, so with several Content-Type rows the last one decides.
    // typeRow is an index into rows and is reset when that row is removed.
    qsizetype typeRow = -1;
    for (qsizetype r = 0; r < rows.size(); ++r)
        if (rows[r].name.compare(QLatin1String("Content-Type"), Qt::CaseInsensitive) == 0) typeRow = r;
    const QString contentType = typeRow >= 0 ? rows[typeRow].value : QString();
    // Drops the row when it says just what the body kind stands for anyway. The whole value is
    // compared, not the base type, so "application/json; charset=utf-8" still makes a JSON body
    // but keeps its row and its charset.
    const auto dropTypeRowIf = [&](const char* sent) {
        if (typeRow >= 0 && rows[typeRow].value.compare(QLatin1String(sent), Qt::CaseInsensitive) == 0) {
            rows.removeAt(typeRow);
            typeRow = -1;
        }
    };

    if (!haveData) {
        // Nothing to send: a GET, HEAD or OPTIONS keeps the usual JSON body kind, the others send no body.
        options.bodyKind = type == RequestType::get || type == RequestType::head || type == RequestType::options
                               ? RequestOptions::BodyKind::json
                               : RequestOptions::BodyKind::none;
    } else {
        // Comes about only through an explicit -X GET: data makes the default method POST, and -G
        // has cleared haveData.
        if (type == RequestType::get) options.bodyWithGet = true;
        const QString base = baseType(contentType);
        const bool formType = base == QLatin1String("application/x-www-form-urlencoded");
        std::optional<QList<RequestOptions::Row>> form;
        // Without a Content-Type curl sends the data as a form, so form rows are tried then too.
        // Data that does not split into name=value parts leaves form unset and ends up as text
        // below.
        if (base.isEmpty() || formType) form = formRows(data);
        if (formType && data.isEmpty()) form = QList<RequestOptions::Row>();
        if (isJsonType(contentType)) {
            options.bodyKind = RequestOptions::BodyKind::json;
            tab.body = data;
            dropTypeRowIf("application/json");
        } else if (form) {
            options.bodyKind = RequestOptions::BodyKind::form;
            options.form = *form;
            dropTypeRowIf("application/x-www-form-urlencoded");
        } else {
            options.bodyKind = RequestOptions::BodyKind::text;
            tab.body = data;
            // curl labels a -d body as a form unless told otherwise; the tab sends the same label.
            if (typeRow < 0)
                rows.append({QStringLiteral("Content-Type"), QStringLiteral("application/x-www-form-urlencoded")});
            else
                dropTypeRowIf("text/plain; charset=utf-8");
        }
    }
    for (const Header& header : rows) options.headers.append({true, header.name, header.value});
    out.request = std::move(tab);
    return out;
}

// Makes a word one the shell reads back as a single word. A word of plain characters stays bare
// for easy reading; an empty one fails the pattern's + and becomes '', without which it would
// vanish from the command.
QString shellQuoted(const QString& word)
{
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_@%+=:,./-]+$"));
    if (safe.match(word).hasMatch()) return word;
    QString quoted = word;
    // A single quote cannot be escaped inside single quotes, so it's becomes 'it'\''s'.
    quoted.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString toCurl(const TabRequest& tab)
{
    const RequestOptions& options = tab.options;
    QByteArray payload;
    bool sendsBody = options.sendsBody(tab.method);
    if (sendsBody) {
        // Form rows are encoded by formBody; for the other kinds the tab's text is the body as it
        // stands.
        payload = options.bodyKind == RequestOptions::BodyKind::form ? options.formBody() : tab.body.toUtf8();
        // A GET with nothing to carry goes out as a plain GET.
        if (tab.method == RequestType::get && payload.isEmpty()) sendsBody = false;
    }
    QStringList lines;
    QString first = QStringLiteral("curl");
    // --head and not -X HEAD, with which curl would go on to wait for a body that never comes. A
    // GET that has a body needs its -X GET spelled out, because --data-raw alone makes curl send a
    // POST.
    if (tab.method == RequestType::head)
        first += QStringLiteral(" --head");
    else if (tab.method != RequestType::get || sendsBody)
        first += QStringLiteral(" -X ") + request_type::label(tab.method);
    first += QLatin1Char(' ') + shellQuoted(tab.url);
    lines << first;

    bool userType = false;
    for (const RequestOptions::Row& row : options.headers) {
        const QString name = row.name.trimmed();
        if (!row.enabled || name.isEmpty()) continue;
        if (name.compare(QLatin1String("Content-Type"), Qt::CaseInsensitive) == 0) userType = true;
        // An empty value is written "Name;" because curl takes "Name:" as an order to leave the
        // header out; parse reads both forms the same way.
        lines << QStringLiteral("-H ") + shellQuoted(row.value.isEmpty() ? name + QLatin1Char(';')
                                                                         : name + QStringLiteral(": ") + row.value);
    }
    // Without this line curl would label the --data-raw body as a form, whatever its kind. A
    // Content-Type row of the user's own takes its place, since writing both would send the header
    // twice.
    if (sendsBody && !userType) {
        const char* type = options.bodyKind == RequestOptions::BodyKind::json   ? "application/json"
                           : options.bodyKind == RequestOptions::BodyKind::text ? "text/plain; charset=utf-8"
                                                                                : "application/x-www-form-urlencoded";
        lines << QStringLiteral("-H ") + shellQuoted(QStringLiteral("Content-Type: ") + QLatin1String(type));
    }
    // The colon is written for -u even when the password is empty: without it curl would stop to
    // ask for one, and parse would refuse the command.
    if (options.auth == RequestOptions::Auth::bearer)
        lines << QStringLiteral("-H ") + shellQuoted(QStringLiteral("Authorization: Bearer ") + options.token);
    else if (options.auth == RequestOptions::Auth::basic)
        lines << QStringLiteral("-u ") + shellQuoted(options.user + QLatin1Char(':') + options.password);
    // --data-raw and not -d, so that a body starting with @ is sent as it is and not taken for a
    // file name.
    if (sendsBody) lines << QStringLiteral("--data-raw ") + shellQuoted(QString::fromUtf8(payload));
    // Each part goes on its own line behind a backslash, which must be the last character of its
    // line for the shell to join them.
    return lines.join(QStringLiteral(" \\\n  "));
}

}  // namespace curl_command
