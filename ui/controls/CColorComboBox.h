#pragma once
// A combo box of named colours, each item painted in its own colour. Items added through
// AddString / InsertString carry a record (name, colour, data word); items added any other
// way have none and read as colourless.
#include "controls/ListViewTypes.h"
#include <QComboBox>
#include <QMetaType>

class CColorComboBox : public QComboBox {
    Q_OBJECT

public:
    class CItemInfo {
    public:
        CItemInfo() = default;
        CItemInfo(const QString& name, COLORREF colour, long data = 0) : m_name(name), m_color(colour), m_data(data) {}
        virtual ~CItemInfo() = default;
        CItemInfo(const CItemInfo&) = default;
        CItemInfo& operator=(const CItemInfo&) = default;

        const QString& GetString() const { return m_name; }
        void SetString(const QString& name) { m_name = name; }
        // CLR_NONE: no colour of its own (the list's background).
        COLORREF GetColor() const { return m_color; }
        void SetColor(COLORREF colour) { m_color = colour; }
        long GetData() const { return m_data; }
        void SetData(long data) { m_data = data; }

    private:
        QString m_name;
        COLORREF m_color = CLR_NONE;
        long m_data = 0;
    };

    explicit CColorComboBox(QWidget* parent = nullptr);
    ~CColorComboBox() override;

    // The new item's index, or -1 (nothing added).
    int AddString(const QString& text, COLORREF colour);
    int InsertString(int index, const QString& text, COLORREF colour);
    // The item's colour; 0xFFFFFFFF for an index outside the items or an item without a record.
    COLORREF GetItemColor(int index) const;
    // The record of an item; false when it has none.
    bool GetItemInfo(int index, CItemInfo& info) const;

    // Draws one item: a selected one in the highlight colours, another filled with its own
    // colour (the background's when it has none); the name 2 pixels in from either side.
    virtual void DrawItem(QPainter* painter, const QRect& rect, int index, bool selected) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class CColorDelegate;
};

Q_DECLARE_METATYPE(CColorComboBox::CItemInfo)
