#pragma once
// The form of a discount band: code, description, four cascaded discounts and the
// commission, and, when bands go by article category, the categories it applies to. A new
// band (operations 1 and 4) is offered the next free code in base 36.
#include "controls/CDorvoListOwner.h"
#include "dblib/Decimal.h"
#include "framework/dialogs/CDorvoFormDialog.h"
#include "data/warehouse/CDomainCategoria.h"
#include <QList>

class CDecimalPercentageEdit;
class CDorvoListEditableCtrl;
class QGroupBox;
class QLineEdit;
class QPushButton;

class CDlgSconto : public CDorvoFormDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgSconto)
public:
    // A row of a category list shown in the colour of a category's default band.
    static constexpr COLORREF kColorePredefinita = RGB(232, 250, 175);

    CDlgSconto(QWidget* parent, CDatabase* database);
    ~CDlgSconto() override;

    void SetID(const QString& id) { m_strId = id; }
    const QString& GetID() const { return m_strId; }
    const QString& GetDescrizione() const { return m_strDescrizione; }
    const Decimal& GetSconto1() const { return m_Sconto[0]; }
    const Decimal& GetSconto2() const { return m_Sconto[1]; }
    const Decimal& GetSconto3() const { return m_Sconto[2]; }
    const Decimal& GetSconto4() const { return m_Sconto[3]; }
    const Decimal& GetProvvigione() const { return m_Provvigione; }
    // The category shown first in the category list.
    void AddCategoria(const CDomainCategoria& categoria);

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    bool OnEventCheckFields() override;
    bool OnEventNew() override;
    bool OnEventUpdate() override;
    BOOL OnCommand(UINT nID) override;

    int OnListBeginLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;
    int OnListEndLabelEdit(CDorvoListCtrl* list, const NMLVDISPINFO& info) override;

    // "Aggiungi [F2]", "Elimina [F4]", "Gestisci categorie [F5]".
    void OnAggiungi();
    void OnElimina();

    // The code after `code` in base 36, at least 3 characters ("" gives "001").
    static QString CodiceSuccessivo(const QString& code);

    static constexpr UINT ID_AGGIUNGI = 5490;
    static constexpr UINT ID_ELIMINA = 5491;
    static constexpr UINT ID_GESTISCI = 5492;

    QLineEdit* m_editCodice;
    QLineEdit* m_editDescrizione;
    CDecimalPercentageEdit* m_editSconto[4];
    CDecimalPercentageEdit* m_editProvvigione;
    QGroupBox* m_groupCategorie;
    CDorvoListEditableCtrl* m_listCategorie;
    QPushButton* m_btnAggiungi;
    QPushButton* m_btnElimina;
    QPushButton* m_btnGestisci;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    bool CategoriaMode() const { return m_bCategorie; }
    // The highest of the longest codes that reads in base 36; empty when there is none.
    QString UltimoCodice();
    // Writes the band's row (added or edited) and its categories in one transaction.
    bool Store(bool insert);
    void StoreCategorie();

    QString m_strId;
    QString m_strDescrizione;
    Decimal m_Sconto[4];
    Decimal m_Provvigione;
    int m_nPrecisione = 0;
    bool m_bCategorie = false;
    bool m_bPreset = false;
    CDomainCategoria m_CategoriaPreset;
    QList<CDomainCategoria> m_arrCategorie;
};
