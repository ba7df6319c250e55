#pragma once
// The base of the fuel-station record forms kept per company and depot (tanks, dispensers):
// the company and depot selectors (the user's company and site to start with, the depot an
// opener may lock), the code (typed once, read-only in modify) and the description, the checks
// told in order with the focus on the field, and the save of the record through its set.
#include "framework/dialogs/CDorvoFormDialog.h"
#include "fuel/masters/CFuelSiteSelectors.h"
#include "platform/CDBException.h"
#include "platform/CDatabase.h"
#include "platform/MessageBox.h"

#include <QVariantList>
#include <initializer_list>

class QComboBox;
class QFormLayout;
class QLineEdit;

class CFuelSiteFormDialog : public CDorvoFormDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CFuelSiteFormDialog)
public:
    void SetID(const QString& code) { m_strId = code; }
    const QString& GetID() const { return m_strId; }
    void SetIDSocieta(long id) { m_lIdSocieta = id; }
    void SetIDDeposito(long id) { m_lIdDeposito = id; }
    void LockDeposito(bool lock) { m_bLockDeposito = lock; }
    long GetIDSocieta() const { return m_lIdSocieta; }
    long GetIDDeposito() const { return m_lIdDeposito; }

    bool OnEventPreLoad() override;
    bool OnEventPostLoad() override;
    virtual void OnSelchangeSocieta();

protected:
    struct SControlIds {
        int company;
        int depot;
        int code;
        int description;
    };
    CFuelSiteFormDialog(UINT nIDTemplate, const QString& caption, const SControlIds& ids, QWidget* parent,
                        CDatabase* database);

    void DoDataExchange(CDataExchange* pDX) override;
    // The form's rows below company, depot, code and description.
    QFormLayout* Form() const { return m_form; }
    // Selects the company, fills its depots and selects the depot (the first when it is not
    // among them).
    void SelezionaSocietaDeposito();
    // The database error as the form shows it.
    virtual void ShowError(const CDBException& e) = 0;

    struct SCheck {
        bool failed;
        const char* text;
        QWidget* field;
    };
    // The first failed check told with the exclamation icon, the focus on its field; true when
    // none failed.
    bool Controlla(std::initializer_list<SCheck> checks);

    // A new record through its set, written by `write`.
    template <class TSet, class TWrite> bool InserisciRecord(TWrite write) {
        try {
            TSet rs(GetDatabase());
            rs.m_strFilter = QStringLiteral("ID IS NULL");
            rs.Open();
            rs.AddNew();
            write(rs);
            rs.Update();
            rs.Close();
        } catch (const CDBException& e) {
            ShowError(e);
            return false;
        }
        return true;
    }
    // The record of the filter written again by `write`; one gone meanwhile is told and not
    // written.
    template <class TSet, class TWrite>
    bool ModificaRecord(const QString& filter, const QVariantList& params, TWrite write) {
        try {
            TSet rs(GetDatabase());
            rs.m_strFilter = filter;
            rs.setFilterParams(params);
            rs.Open();
            if (rs.IsEOF()) {
                rs.Close();
                AfxMessageBox(QStringLiteral("L'elemento non è più presente nella base dati"),
                              MB_ICONINFORMATION);
                return false;
            }
            rs.Edit();
            write(rs);
            rs.Update();
            rs.Close();
        } catch (const CDBException& e) {
            ShowError(e);
            return false;
        }
        return true;
    }

    QComboBox* m_comboSocieta;
    QComboBox* m_comboDeposito;
    QLineEdit* m_editCodice;
    QLineEdit* m_editDescrizione;
    CFuelSiteSelectors m_selectors;
    // The mandatory selection of the derived form, coloured with company and depot.
    QWidget* m_mandatorySelection = nullptr;

    QString m_strId;
    QString m_strDescrizione;
    long m_lIdSocieta;
    long m_lIdDeposito;
    bool m_bLockDeposito = false;
    int m_nPrecisioneQuantita;

private:
    QFormLayout* m_form;
};
