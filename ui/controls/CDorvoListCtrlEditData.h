#pragma once
// The record handed to a column's edit callback (edit kind 12): the callback fills the
// chosen value's text and data word; the two words come in as 0 and are the callback's own.
#include "platform/WinTypes.h"
#include <QString>

class CDorvoListCtrlEditData {
public:
    CDorvoListCtrlEditData() = default;
    CDorvoListCtrlEditData(const CDorvoListCtrlEditData& other) = default;
    CDorvoListCtrlEditData& operator=(const CDorvoListCtrlEditData& other) = default;
    virtual ~CDorvoListCtrlEditData();

    DWORD m_data = 0;       // out: the data word of the chosen value
    QString m_text;         // out: the text of the chosen value
    DWORD m_firstWord = 0;  // in: 0
    DWORD m_secondWord = 0; // in: 0
};
