#pragma once
// The sales invoices the Varnel program exports, one "*.FAT" file each (a header line, then
// one line per invoice line): the customer found or made with its postal zone and site, the
// invoice of causal 101 found by number and year or made, its lines replaced and its totals
// and VAT summary computed by the warehouse document; each file in a transaction of its own
// and, once committed, renamed X.FA0 (X.FA1 ... when taken) so that it is not imported again.
// The result is false when any file failed.
#include "exchange/importers/CDorvoExchangeDocumento.h"

class CDomainDocumentoMagazzino;

class CDorvoImportVarnelFatture : public CDorvoExchangeDocumento {
    DECLARE_DYNCREATE(CDorvoImportVarnelFatture)
public:
    CDorvoImportVarnelFatture();
    ~CDorvoImportVarnelFatture() override;

    bool Run() override;

private:
    class CWriter;
    struct Testata;
    // One file inside its transaction; errors pass.
    void importInvoice(CWriter& writer, const QString& name, const QStringList& lines);
    long customer(CWriter& writer, const Testata& t);
    void fillLines(CWriter& writer, CDomainDocumentoMagazzino& doc, const Testata& t, const QString& name,
                   const QStringList& lines);
    // The committed file renamed; false (and a line) when no free name was found.
    bool rename(const QString& path);
    long company() const;
    long site() const;
};
