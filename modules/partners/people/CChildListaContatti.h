#pragma once
// The contacts of one business partner, newest first, optionally of one own company: who
// follows the partner and the date of the latest contact above the list, the description of
// the selected contact below it; insert, modify, view, delete, refresh and print.
#include "controls/CDorvoListOwner.h"
#include "framework/dialogs/CDorvoChildDialog.h"

#include <memory>

class CBeanComboSocieta;
class CDorvoListCtrl;
class CExtComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CChildListaContatti : public CDorvoChildDialog, public CDorvoListOwner {
    Q_OBJECT
    DECLARE_DYNCREATE(CChildListaContatti)
public:
    explicit CChildListaContatti(QWidget* parent = nullptr, CDatabase* database = nullptr);
    ~CChildListaContatti() override;

    void SetIdAzienda(long id) { m_lIdAzienda = id; }
    // "idAzienda" (long*): the partner, for the windows that create the pane by name.
    void SetVirtualProperty(const QString& name, void* value) override;
    long GetIdAzienda() const { return m_lIdAzienda; }

    bool OnEventPreLoad() override;
    bool OnEventLoad() override;
    void OnEventInsertColumns();

    void OnLconNuovo();
    void OnLconModifica();
    void OnLconVisualizza();
    void OnLconElimina();
    void OnLconAggiorna();
    void OnLconStampa();
    void OnSelchangeLconSocieta();

    CDorvoListCtrl* GetList() const { return m_List; }
    CBeanComboSocieta& GetComboSocieta() const { return *m_comboSocieta; }
    // The index of the first contact-type icon in the list's images.
    int GetBaseIconeTipo() const { return m_nBaseIconeTipo; }
    QString GetSeguitaDa() const { return m_strSeguitaDa; }
    QString GetUltimoContatto() const { return m_strUltimoContatto; }
    QString GetDescrizione() const { return m_strDescrizione; }

    CExtComboBox* m_boxSocieta;
    QPushButton* m_btnNuovo;
    QPushButton* m_btnModifica;
    QPushButton* m_btnVisualizza;
    QPushButton* m_btnElimina;
    QPushButton* m_btnAggiorna;
    QPushButton* m_btnStampa;
    QLineEdit* m_editSeguitaDa;
    QLineEdit* m_editUltimoContatto;
    QPlainTextEdit* m_editDescrizione;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnListDblClick(CDorvoListCtrl* list, int row, int column) override;
    void OnListRDblClick(CDorvoListCtrl* list, int row, int column) override;

private:
    // Opens the contact form on the selected row; false when no row is selected.
    bool Apri(int operation);
    int Selezionato() const;
    void MostraTesti();

    long m_lIdAzienda = -1;
    std::unique_ptr<CBeanComboSocieta> m_comboSocieta;
    CDorvoListCtrl* m_List;
    int m_nBaseIconeTipo = 0;
    QString m_strSeguitaDa;
    QString m_strUltimoContatto;
    QString m_strDescrizione;
};
