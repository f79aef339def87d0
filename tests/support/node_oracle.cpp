/*
 * Runs a script in a child node process, feeds it bytes on stdin and hands back its stdout. Each
 * failure returns early with error set, and ok turns true only after a normal exit with code 0.
 */
#include "tests/support/node_oracle.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace test_support {

QString oracleDir() { return QStringLiteral(KORVANE_ORACLE_DIR); }

NodeRun runNodeScript(const QString& scriptPath, const QByteArray& input, const QStringList& args, int timeoutMs)
{
    NodeRun run;
    const QString modules = QDir(oracleDir()).filePath(QStringLiteral("node_modules"));
    if (!QFileInfo(modules).isDir()) {
        run.error = QStringLiteral("oracle packages missing: run npm ci in %1").arg(oracleDir());
        return run;
    }
    QProcess node;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("NODE_PATH"), modules);
    node.setProcessEnvironment(env);
    node.start(QStringLiteral("node"), QStringList{scriptPath} + args);
    if (!node.waitForStarted(20000)) {
        run.error = QStringLiteral("node did not start: %1").arg(node.errorString());
        return run;
    }
    node.write(input);
    // Sends end of input once the written bytes are out; a script that reads stdin to its end
    // would otherwise wait until the timeout.
    node.closeWriteChannel();
    if (!node.waitForFinished(timeoutMs)) {
        node.kill();
        node.waitForFinished();
        run.error = QStringLiteral("node timed out");
        return run;
    }
    // Taken before the exit check, so a failed run still carries what the script printed.
    run.out = node.readAllStandardOutput();
    if (node.exitStatus() != QProcess::NormalExit || node.exitCode() != 0) {
        run.error = QStringLiteral("node failed: %1").arg(QString::fromUtf8(node.readAllStandardError()));
        return run;
    }
    run.ok = true;
    return run;
}

}  // namespace test_support
