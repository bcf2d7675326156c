#pragma once
// Running the programs the checks of the installed files need, and reading those files.
#include <QString>
#include <QStringList>

#include <map>
#include <ostream>

// Failed comparisons show the text, not its bytes.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace quendric::test {

struct CommandResult {
    bool started = false;
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs program with arguments, the environment changed by extra; waits at most 60 seconds.
CommandResult RunCommand(const QString& program, const QStringList& arguments,
                         const std::map<QString, QString>& extra = {});
// The full path of a program on PATH or in the usual folders; empty when there is none.
QString FindTool(const QString& name);
QString ReadText(const QString& path);

// The words of a help text's option column: the first word of each line indented by two spaces
// ("-engine", "name=", "--max-ply", "FILE").
QStringList OptionColumn(const QString& help);

}  // namespace quendric::test
