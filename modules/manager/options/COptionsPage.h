#pragma once
// The base of the option pages of CDlgDorvoOpzioni. The dialog reads the keys of every page in
// one query and hands each page the values found before creating it; a page turns them into
// its controls (OnEventLoad) and, when stored, gives the (key, text) pairs it writes (Pairs)
// instead of writing them itself, so that the dialog writes all pages in one transaction.
// A page whose reading failed (the error shown) writes nothing: its keys stay as they were.
#include "framework/dialogs/CDorvoChildDialog.h"
#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>
#include <functional>

class CDBException;
class CExtComboBox;
class QAbstractButton;
class QCheckBox;
class CSqlStatement;
class QVariant;

class COptionsPage : public CDorvoChildDialog {
    Q_OBJECT
public:
    using Pair = QPair<QString, QString>;
    // The role of the key texts kept by the items of the pages' code lists.
    static constexpr int kCodeRole = Qt::UserRole + 77;

    COptionsPage(UINT nIDTemplate, QWidget* parent, CDatabase* database);
    ~COptionsPage() override;

    // The keys the page reads from CONFIGURAZIONE when the dialog opens.
    virtual QStringList Keys() const = 0;
    // The stored values of the dialog's query (a missing key is absent); failed: the query
    // did not run, so the page has read nothing.
    void SetStored(const QHash<QString, QString>* stored, bool failed);
    bool ReadFailed() const { return m_bReadFailed; }
    // The pairs of the last successful store, in the order the page writes them.
    const QList<Pair>& Pairs() const { return m_pairs; }

    bool OnEventNew() override { return true; }
    // Collects the pairs (Write); false when a value is refused (its message shown).
    bool OnEventUpdate() override;

protected:
    // Puts the page's pairs (Put), controls already taken into the members; false refuses.
    virtual bool Write() = 0;
    // Whether database errors show their own text in an exclamation box (else the framework's
    // database-exception box).
    virtual bool OwnErrorText() const { return false; }

    void DoDataExchange(CDataExchange* pDX) override;

    // The widget a page lays its controls out on: it scrolls inside the page when the page is
    // smaller than its controls.
    QWidget* Body() const { return m_body; }

    bool Has(const QString& key) const;
    QString Value(const QString& key) const;
    // The stored value's integer (0 for a text that is no number), def when absent.
    int IntValue(const QString& key, int def) const;
    void Put(const QString& key, const QString& value);
    void PutInt(const QString& key, long value);

    // A check box bound to a flag key: read with the pages' integer rule (non-zero checks it),
    // written "0"/"1" by WriteFlags in the order the flags were made.
    QCheckBox* MakeFlag(const QString& key, int id, const QString& caption, int def = 0);
    void ReadFlags();
    void WriteFlags();
    int FlagValue(const QString& key) const;
    void SetFlagValue(const QString& key, int value);

    // A drop-down list with the id.
    CExtComboBox* MakeList(int id);
    // Runs the statement (values bound), calling row for each row; a failure throws
    // CDBException.
    void ForEachRow(const QString& sql, const std::function<void(CSqlStatement&)>& row,
                    const QVariantList& binds = {});
    // An item of a list: its text, its data word and its key text (kCodeRole) when it has one.
    struct CItem {
        QString text;
        long data = 0;
        QString code;
    };
    // Fills the list in one go (the items given, then one per row of the statement) and
    // selects the first item; a failure throws CDBException and leaves the list empty.
    void FillList(CExtComboBox* list, const QList<CItem>& first, const QString& sql,
                  const std::function<CItem(CSqlStatement&)>& row, const QVariantList& binds = {});
    // Selects the first item whose data word is the value; false (selection unchanged) when
    // none is.
    static bool SelectByData(CExtComboBox* list, long value);
    // Selects the first item whose key text is the value (case counts); false when none is.
    static bool SelectByCode(CExtComboBox* list, const QString& code);
    // Selects the item whose text is the value; false when none is.
    static bool SelectByText(CExtComboBox* list, const QString& text);
    // The selected item's key text; empty without a selection.
    static QString SelectedCode(const CExtComboBox* list);
    // The VAT rates as the pages list them: "CODICE - DESCRIZIONE (rate%)", the code as key.
    void FillVatList(CExtComboBox* list, int rateDecimals);
    static void SetEnabledTab(QWidget* control, bool enabled);

    // Shows a reading error and marks the page as not read.
    void ReadingFailed(const CDBException& e);
    void ShowError(const CDBException& e);

    bool m_bReadFailed = false;

private:
    QWidget* m_body;
    struct CFlag {
        QString key;
        QCheckBox* box;
        int value;
    };
    const QHash<QString, QString>* m_stored = nullptr;
    QList<CFlag> m_flags;
    QList<Pair> m_pairs;
};
