#pragma once
// The documents of one partner inside the partner card: by company, module, causal and year,
// with the document commands on the rows and the print of the selected documents.
#include "warehouse/documents/CChildListaDocumentiBase.h"

class CBeanComboCausaleMagazzino;

class CChildListaDocumenti : public CChildListaDocumentiBase {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildListaDocumenti)
public:
    enum { IDD = 8236 };
    explicit CChildListaDocumenti(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CChildListaDocumenti() override;

    void SetDatabase(CDatabase* database) override;

    CExtComboBox* m_comboCausale;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    QString Vista() const override { return QStringLiteral("LISTA_DOCUMENTO"); }
    QString VistaFlag() const override { return QStringLiteral("RICERCA_DOCUMENTO"); }
    void InserisciColonneExtra() override;
    QString ColonneExtra() const override;
    void CelleExtra(int row, CODBCRecordset& rs, int first) override;
    void Filtro(QString& where, QVariantList& valori) override;
    void PreparaNuovo(CDomainDocumento& documento) override;
    void ModuloCambiato() override;

private:
    std::unique_ptr<CBeanComboCausaleMagazzino> m_beanCausale;
};
