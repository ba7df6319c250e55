// Build step: the empty database a first start copies (corvaBiz-vuoto.fdb beside the schema
// scripts), made from the same scripts as any new database, so that a new user waits for a
// file copy instead of the whole schema.
//   corvaMakeEmptyDatabase SCHEMA_DIR OUTPUT UDF_DIR ENGINE_ROOT
#include "platform/CDatabaseBuilder.h"
#include "platform/CFirebirdEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "uso: corvaMakeEmptyDatabase SCHEMA_DIR OUTPUT UDF_DIR ENGINE_ROOT\n");
        return 2;
    }
    const QString output = QFileInfo(args.at(2)).absoluteFilePath();
    QString error;
    if (!CFirebirdEnvironment::Prepare(args.at(4), args.at(3), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    CDatabaseParams params;
    params.path = output + QStringLiteral(".part");
    QFile::remove(params.path);
    if (!CDatabaseBuilder::Create(params, args.at(1), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    CFirebirdEnvironment::ShutdownEngine();
    QFile::remove(output);
    if (!QFile::rename(params.path, output)) {
        std::fprintf(stderr, "%s not renamed\n", qPrintable(params.path));
        return 1;
    }
    // Read-only: a first start copies it, never opens it.
    QFile::setPermissions(output, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    return 0;
}
