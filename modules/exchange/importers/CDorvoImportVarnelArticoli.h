#pragma once
// The article catalogue the Varnel program exports (fixed-width text files): categories,
// families, groups, VAT rates, units of measure, the articles and the tree of families under
// categories, written in one transaction of the destination database. A field that is no
// number, a file that cannot be read or a database error rolls everything back; a stop
// request does too.
#include "exchange/core/CDorvoImport.h"
#include <QMap>
#include <QSet>
#include <QString>
#include <memory>

class CObjCategoria;
class QElapsedTimer;

class CDorvoImportVarnelArticoli : public CDorvoImport {
    DECLARE_DYNCREATE(CDorvoImportVarnelArticoli)
public:
    CDorvoImportVarnelArticoli();
    ~CDorvoImportVarnelArticoli() override;

    bool Run() override;

protected:
    int GetCategorieFromFile();
    int GetFamiglieFromFile();
    int GetGruppiFromFile();
    int GetAliquoteIVAFromFile();
    int GetAlberoFromFile();
    void Cleanup();

private:
    using CodeTable = QMap<QString, CObjCategoria*>;
    class CWriter;
    // A code file into its table; the texts of the reader's lines.
    int readCodes(const QString& file, CodeTable& table, const QString& start, const QString& fallback,
                  const QString& success, const QString& failure, bool rate);
    // The article file, inside the transaction: false when the import must roll back.
    bool importArticles(const QElapsedTimer& clock);
    void importArticle(CWriter& writer, const QString& line, int number);

    CodeTable m_mapCategorie;
    CodeTable m_mapFamiglie;
    CodeTable m_mapGruppi;
    CodeTable m_mapAliquoteIVA;
};
