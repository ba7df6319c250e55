#pragma once
// The orders of one partner inside the partner card, with their fulfilment state: by company,
// module and year, the document commands on the rows, and a print menu that prints the selected
// orders or asks the program for the partner's order residue report.
#include "warehouse/documents/CChildListaDocumentiBase.h"

class CChildListaOrdini : public CChildListaDocumentiBase {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildListaOrdini)
public:
    enum { IDD = 8237 };
    // The print menu's commands.
    enum { eStampaSelezionati = 1, eStampaResiduo = 2 };
    explicit CChildListaOrdini(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CChildListaOrdini() override;

    void SetSocieta(long id);
    void OnStampa() override;
    // What the chosen print command does (0: the menu was closed).
    void EseguiStampa(int scelta);

protected:
    QString Vista() const override { return QStringLiteral("RICERCA_ORDINE"); }
    QString VistaFlag() const override { return QStringLiteral("RICERCA_ORDINE"); }
    void InserisciColonneExtra() override;
    QString ColonneExtra() const override;
    void CelleExtra(int row, CODBCRecordset& rs, int first) override;
    void Filtro(QString& where, QVariantList& valori) override;
};
