#pragma once
// "Scelta tipo di rapporto chiusura...": the user picks one kind of closure or register report
// from a list its caller fills; the modal result is the chosen item's value (-1 when none is
// selected). Each list (SetLista) remembers its own last choice, by value, in the user's
// registry value "TipoRapportoChiusura" of the list under the dialog's class key.
#include "framework/dialogs/CDorvoDialog.h"
#include <QList>

class QComboBox;

class CDlgRapportoChiusura : public CDorvoDialog {
    Q_OBJECT
    DECLARE_DYNAMIC(CDlgRapportoChiusura)
public:
    static constexpr UINT IDD = 1519;
    static constexpr int IDC_TIPO = 1643;

    struct _ITEM_TIPO_RAPPORTO_CHIUSURA {
        long value = 0;
        QString description;
        bool isDefault = false;
    };

    explicit CDlgRapportoChiusura(QWidget* parent);
    ~CDlgRapportoChiusura() override;

    void AddTipoRapportoChiusura(const QString& description, long value, bool isDefault);
    // The name of the list shown ("chiusura", "rapporto"); its last choice is kept apart.
    void SetLista(const QString& lista) { m_strLista = lista; }

    bool OnEventLoad() override;
    bool OnEventOK() override;
    // The window has no close box and no Annulla: Esc does not end it.
    void OnCancel() override {}

    QComboBox* GetCombo() const { return m_cmbTipo; }

private:
    QString RegistryName() const;

    QList<_ITEM_TIPO_RAPPORTO_CHIUSURA> m_arrItems;
    QString m_strLista;
    QComboBox* m_cmbTipo;
};
