/*
 * Launches an independent program through QProcess, with the program, arguments and working folder
 * all converted to the file system's form first.
 */
#include "platform/DetachedProcess.h"

#include "platform/Files.h"

#include <QFile>
#include <QProcess>
#include <QStringList>

namespace karvo {

namespace {

QString SystemPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(ToFsPath(path)));
}

} // namespace

bool StartDetachedProgram(const std::string& program, const std::vector<std::string>& arguments,
                          const std::string& workingFolder) {
    if (program.empty()) return false;
    QProcess process;
    process.setProgram(SystemPath(program));
    QStringList list;
    // Each argument takes the same conversion as the program path, whether or not it names a file.
    for (const std::string& argument : arguments)
        list.append(SystemPath(argument));
    process.setArguments(list);
    if (!workingFolder.empty()) process.setWorkingDirectory(SystemPath(workingFolder));
    return process.startDetached();
}

} // namespace karvo
