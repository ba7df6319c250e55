#pragma once
// The card's classification page: department, category, family and group of the article
// (columns of the article itself, written into the card's article at every choice; category,
// family and group can be chained by configuration) and its fashion classification (season,
// line, fabric) kept in ARTICOLO_MODA, which the card writes through SalvaClassificazioneModa
// inside its transaction.
#include "framework/dialogs/CDorvoChildDialog.h"
#include <memory>

class CBeanComboCategoria;
class CBeanComboFamiglia;
class CBeanComboGruppo;
class CBeanComboReparto;
class CDomainArticolo;
class CExtComboBox;

class CChildClassArticolo : public CDorvoChildDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CChildClassArticolo)
public:
    enum { IDD = 8063 };
    enum ELivello { eReparto = 0, eCategoria, eFamiglia, eGruppo, eStagione, eLinea, eTessuto, eLivelli };

    CChildClassArticolo(QWidget* parent, CDatabase* database);
    ~CChildClassArticolo() override;

    void SetArticolo(CDomainArticolo* articolo) { m_pArticolo = articolo; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;

    // Reads the article's season, line and fabric; false after a database error (shown).
    bool CaricaClassificazioneModa(const QString& idArticolo);
    // Writes the article's ARTICOLO_MODA row (inserted or updated; empty keys NULL; none made
    // when every key and the scale are empty). False after a database error (shown).
    bool SalvaClassificazioneModa(const QString& idArticolo, const QString& idScalaTaglia);

    // The rows' commands, as the buttons run them.
    void OnSelezione(ELivello livello);
    void OnScegli(ELivello livello);
    void OnTogli(ELivello livello);
    void OnRicarica(ELivello livello);

    CExtComboBox* Combo(ELivello livello) const { return m_combo[livello]; }
    const QString& IdModa(ELivello livello) const { return m_idModa[livello - eStagione]; }

private:
    void SceltaReparto();
    void SceltaCategoria();
    void SceltaFamiglia();
    void SceltaGruppo();
    void RiempiModa(ELivello livello);
    void SelezionaModa(ELivello livello);
    void ScriviArticolo(ELivello livello, const QString& id);

    CDomainArticolo* m_pArticolo = nullptr;
    CExtComboBox* m_combo[eLivelli];
    std::unique_ptr<CBeanComboReparto> m_beanReparto;
    std::unique_ptr<CBeanComboCategoria> m_beanCategoria;
    std::unique_ptr<CBeanComboFamiglia> m_beanFamiglia;
    std::unique_ptr<CBeanComboGruppo> m_beanGruppo;
    QString m_idModa[3];
    int m_nAssociaReparto = 0;
    int m_nAssociaCategoria = 0;
    int m_nAssociaFamiglia = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
