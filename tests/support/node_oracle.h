#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace test_support {

// Runs a node script with the pinned oracle packages (tests/oracle/node_modules) on NODE_PATH.
// stdin is fed `input`; returns stdout. Fails the calling test (QVERIFY-style) through `ok`
// when node or the oracle packages are missing, so a half-installed machine never passes quietly.
struct NodeRun {
    bool ok = false;
    QByteArray out;
    QString error;
};

NodeRun runNodeScript(const QString& scriptPath, const QByteArray& input, const QStringList& args = {},
                      int timeoutMs = 120000);

QString oracleDir();

}  // namespace test_support
