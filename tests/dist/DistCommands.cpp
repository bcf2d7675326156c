/*
 * Starts outside programs and collects what they print, finds tools, reads files, and picks the
 * option words out of a help text. Failure comes back as a value: a run that never starts or
 * overruns its time keeps exit code -1 and empty output, and an unreadable file gives an empty
 * string.
 */
#include "tests/dist/DistCommands.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>

namespace quendric::test {

CommandResult RunCommand(const QString& program, const QStringList& arguments,
                         const std::map<QString, QString>& extra) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : extra) env.insert(name, value);
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    CommandResult result;
    result.started = process.waitForStarted(10000);
    if (!result.started) return result;
    // On a timeout started stays true, but no output is collected. The second wait lets the killed
    // process end before QProcess is destroyed.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    // QProcess's exit code means nothing after a crash, so a crash becomes -1 too.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

QString FindTool(const QString& name) {
    return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/bin"), QStringLiteral("/bin"),
                                                 QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/bin")});
}

QString ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

QStringList OptionColumn(const QString& help) {
    // Exactly two spaces must come before the word: "  -engine KEY" gives "-engine", while a
    // description line indented further matches nothing.
    static const QRegularExpression option(QStringLiteral("^  (-{0,2}[A-Za-z][\\w.-]*=?)"),
                                           QRegularExpression::MultilineOption);
    QStringList words;
    auto it = option.globalMatch(help);
    while (it.hasNext()) words << it.next().captured(1);
    return words;
}

}  // namespace quendric::test
