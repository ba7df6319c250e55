#pragma once
// The catalogue and stock availability of a Tosmer export in the Varnel format, three files
// of fixed-length records: the articles no document, lot, bill of materials, fuel or other
// company's stock names are removed, the categories rebuilt (those a family names kept), the
// stock of the user's company, site and current year rewritten; all in one transaction.
#include "exchange/core/CDorvoImport.h"
#include <QStringList>

class CDorvoImportVarnelTosmerArticoli : public CDorvoImport {
    DECLARE_DYNCREATE(CDorvoImportVarnelTosmerArticoli)
public:
    static const QString szFILE_ARTICOLI;
    static const QString szFILE_SETTORI;
    static const QString szFILE_DISPONIBILITA;

    CDorvoImportVarnelTosmerArticoli();
    ~CDorvoImportVarnelTosmerArticoli() override;

    bool Run() override;
    int AggiornaDatabase();

private:
    class CWriter;
    int EliminaArticoliNonMovimentati();
    int GetCategorieFromFile();
    // The records of a file (fields without their two-character line end), or false with
    // the system's description of the error.
    bool readRecords(const QString& name, int length, QStringList& records, QString& error) const;
    // The default VAT code of documents when table IVA has it; empty (and a line) otherwise.
    QString defaultVat();
    // What a failure does: roll back, report and log.
    int fail(const QString& report, const QStringList& lines);
    long company() const;
    long site() const;
    long year() const;

    QStringList m_arrCategorie;
};
