#pragma once
// The customer pane of the counter screens: the sale's customer (by number, by INFO1 or from
// the partner selector) and the price list and discount band that price the new lines. A
// number that matches no partner leaves no customer and the default pricing.
#include "data/core/CDomainAzienda.h"
#include "framework/dialogs/CDorvoChildDialog.h"
#include "data/warehouse/CDomainInformazioneSconti.h"
#include <functional>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

class CChildClienteDesk : public CDorvoChildDialog {
    Q_OBJECT
public:
    enum { IDD = 8012 };
    static constexpr int IDC_GRUPPO = 8866;
    static constexpr int IDC_NUMERO = 8799;
    static constexpr int IDC_NOME = 8803;
    static constexpr int IDC_SELEZIONA = 8880;
    static constexpr int IDC_NESSUNO = 8800;
    static constexpr int IDC_INFO1_LABEL = 9918;
    static constexpr int IDC_INFO1 = 8916;
    static constexpr int IDC_LISTINO = 8802;
    static constexpr int IDC_MENU_LISTINO = 9973;
    static constexpr int IDC_FASCIA = 8801;
    static constexpr int IDC_MENU_FASCIA = 9972;

    CChildClienteDesk(CDatabase* database, QWidget* parent = nullptr);
    ~CChildClienteDesk() override;

    bool OnEventPreLoad() override;
    bool OnEventNew() override { return true; }

    // No customer, default pricing; with `numero` also the number field emptied.
    void Reset(bool numero);
    // The "X" button: Reset(true), focus back to the screen.
    void OnNessunCliente();
    // The customer number typed (the number field's change).
    void OnNumeroCambiato();
    // Enter in the INFO1 field.
    void OnInfo1Invio();
    // The partner selector.
    void OnSelezionaCliente();

    // The menus of the "..." buttons (owned by the caller), and what choosing an entry does.
    QMenu* CreaMenuListini(QWidget* parent);
    QMenu* CreaMenuFasce(QWidget* parent);
    void ScegliListino(const QString& id);
    void ScegliFascia(const QString& id);

    const CDomainAzienda& GetCliente() const { return m_cliente; }
    CDomainAzienda& GetCliente() { return m_cliente; }
    const CDomainInformazioneSconti& GetInfoSconti() const { return m_infoSconti; }
    const CDomainInformazioneSconti& GetInfoScontiDefault() const { return m_infoScontiDefault; }
    // The agent the partner selector starts with (kept by a reset).
    void SetAgente(long agente) { m_cliente.Set_AGENTE_ID(agente); }

    // What hands the focus back to the counter screen's code field.
    void SetRitornoFocus(std::function<void()> f) { m_ritornoFocus = std::move(f); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MostraCampi();
    void RitornaFocus();
    void ApriMenu(QPushButton* button, QMenu* menu);

    CDomainAzienda m_cliente;
    CDomainInformazioneSconti m_infoSconti;
    CDomainInformazioneSconti m_infoScontiDefault;
    std::function<void()> m_ritornoFocus;
    bool m_bCaricando = false;

    QLineEdit* m_editNumero;
    QLineEdit* m_editNome;
    QLineEdit* m_editInfo1;
    QLabel* m_labelInfo1;
    QLineEdit* m_editListino;
    QLineEdit* m_editFascia;
    QPushButton* m_btnSeleziona;
    QPushButton* m_btnNessuno;
    QPushButton* m_btnListino;
    QPushButton* m_btnFascia;
};
