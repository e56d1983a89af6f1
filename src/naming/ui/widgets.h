// Small constructors of placed controls with their accessible names, shared
// by the naming pages and windows.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace langhe::ui {

inline QLabel* labelAt(const QString& text, QWidget* parent, QRect place) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(place);
    return l;
}

inline QComboBox* listAt(QWidget* parent, const QString& name, QRect place) {
    auto* box = new QComboBox(parent);
    box->setAccessibleName(name);
    box->setGeometry(place);
    return box;
}

inline QLineEdit* boxAt(QWidget* parent, const QString& name, QRect place) {
    auto* box = new QLineEdit(parent);
    box->setAccessibleName(name);
    box->setGeometry(place);
    return box;
}

inline QCheckBox* checkAt(const QString& caption, QWidget* parent, QRect place) {
    auto* check = new QCheckBox(caption, parent);
    check->setAccessibleName(caption);
    check->setGeometry(place);
    return check;
}

inline QPushButton* buttonAt(const QString& caption, QWidget* parent, QRect place) {
    auto* b = new QPushButton(caption, parent);
    b->setAccessibleName(caption);
    b->setGeometry(place);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// Sets a button's caption together with its accessible name.
inline void setCaption(QAbstractButton* b, const QString& caption) {
    b->setText(caption);
    b->setAccessibleName(caption);
}

}  // namespace langhe::ui
