#pragma once

#include <QByteArray>
#include <QRandomGenerator>

#include <iterator>

// Random JSON values for tests that hold a quick way against the parser: each value written compactly and with
// white space between its tokens, with now and then a part that the response decoder would write otherwise.
namespace random_json {

// A random JSON value written twice: compact (`tight`) and with white space between tokens (`loose`, which only
// the parser reads). `canonical` turns false when a part is not what the response decoder writes.
struct Pair {
    QByteArray tight;
    QByteArray loose;
    bool canonical = true;
};

inline void randomValue(QRandomGenerator& random, int depth, Pair& out)
{
    const auto space = [&] {
        static const char* spaces[] = {"", " ", "\n  ", "\t", "\r\n"};
        out.loose += spaces[random.bounded(5)];
    };
    const auto both = [&](const QByteArray& text) {
        out.tight += text;
        out.loose += text;
    };
    const auto string = [&](const QByteArray& prefix) {
        static const char* parts[] = {"a",
                                      "key",
                                      "\\\"",
                                      "\\\\",
                                      "\\n",
                                      "\\u0001",
                                      "\\u001f",
                                      "\xc3\xa9",
                                      "\xe2\x82\xac",
                                      "\xf0\x9f\x98\x80",
                                      "\xef\xbf\xbe",
                                      "\xf4\x8f\xbf\xbf",
                                      " ",
                                      "/"};
        static const char* odd[] = {"\\/", "\\u00e9", "\\u0009", "\\u001F", "\xed\xa0\x80", "\xc0\xaf", "\xff"};
        QByteArray text = "\"" + prefix;
        for (int i = random.bounded(5); i > 0; --i) {
            if (random.bounded(40) == 0) {
                text += odd[random.bounded(7)];
                out.canonical = false;
            } else {
                text += parts[random.bounded(14)];
            }
        }
        both(text + "\"");
    };
    const int kind = depth > 4 ? random.bounded(4) : random.bounded(6);
    switch (kind) {
        case 0: {
            static const char* numbers[] = {"0",
                                            "1e400",
                                            "-1E-400",
                                            "0.1e1",
                                            "100000000000000000000000",
                                            "7",
                                            "-3",
                                            "1.5",
                                            "1.50",
                                            "-0.25",
                                            "1e5",
                                            "1E+5",
                                            "2.5e-7",
                                            "9223372036854775807",
                                            "-9223372036854775808",
                                            "18446744073709551615",
                                            "123456789012345678901234567890"};
            if (random.bounded(40) == 0) {
                both("-0");
                out.canonical = false;
            } else {
                const QByteArray number = numbers[random.bounded(int(std::size(numbers)))];
                both(number);
                if (number == "1e400") out.canonical = false;  // too large for a double: not JSON to the parser
            }
            break;
        }
        case 1:
            both(random.bounded(3) == 0 ? "null" : random.bounded(2) ? "true" : "false");
            break;
        case 2:
        case 3:
            string({});
            break;
        case 4: {
            both("[");
            for (int i = 0, n = random.bounded(4); i < n; ++i) {
                if (i) both(",");
                space();
                randomValue(random, depth + 1, out);
                space();
            }
            both("]");
            break;
        }
        default: {
            both("{");
            for (int i = 0, n = random.bounded(4); i < n; ++i) {
                if (i) both(",");
                space();
                string("k" + QByteArray::number(i));  // keys differ: a parsed object keeps one of equal keys
                space();
                both(":");
                space();
                randomValue(random, depth + 1, out);
            }
            both("}");
        }
    }
}

}  // namespace random_json
