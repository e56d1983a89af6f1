#include "tools/ui/surname_window.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QToolBar>

#include "shell/online_content.h"
#include "shell/text_boundary.h"
#include "tools/surname.h"

namespace langhe::ui {

QString defaultBoxTitle() {
    return QStringLiteral("信息：");
}

SurnameOriginWindow::SurnameOriginWindow(const std::string& address, std::string base,
                                         const MainWindow::Services& services, QWidget* parent)
    : QDialog(parent), base_(std::move(base)), services_(services) {
    setWindowTitle(QStringLiteral("姓氏起源"));
    setProperty("nonModal", true);
    setSizeGripEnabled(true);

    toolbar_ = new QToolBar(this);
    toolbar_->setGeometry(0, 0, 689, 48);
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolbar_->setIconSize(QSize(20, 20));
    all_ = toolbar_->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon),
                               QStringLiteral("所有姓氏"));
    toolbar_->addSeparator();
    find_ = toolbar_->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                QStringLiteral("查找姓氏"));
    toolbar_->addSeparator();
    close_ = toolbar_->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton),
                                 QStringLiteral("关闭"));
    connect(all_, &QAction::triggered, this, [this] { showAddress(allSurnamesAddress(base_)); });
    connect(find_, &QAction::triggered, this, &SurnameOriginWindow::findSurname);
    connect(close_, &QAction::triggered, this, &QDialog::close);

    browser_ = makeBrowser(this);
    browser_->widget()->setAccessibleName(QStringLiteral("姓氏起源"));
    browser_->widget()->setGeometry(0, 48, 518, 300);
    showAddress(address);
    resize(534, 387);
}

void SurnameOriginWindow::showAddress(const std::string& address) {
    browser_->load(QUrl(fromGbk(address)));
}

void SurnameOriginWindow::findSurname() {
    FindSurnameWindow find(*this, base_, services_);
    find.exec();
}

void SurnameOriginWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const QSize size = event->size();
    toolbar_->resize(std::max(size.width(), 689), toolbar_->height());
    // The browser fills the window below the toolbar, edge to edge.
    browser_->widget()->setGeometry(0, toolbar_->height(), size.width(),
                                    size.height() - toolbar_->height());
}

FindSurnameWindow::FindSurnameWindow(SurnameOriginWindow& origin, std::string base,
                                     const MainWindow::Services& services)
    : QDialog(&origin), origin_(origin), base_(std::move(base)), services_(services) {
    setWindowTitle(QStringLiteral("查找姓氏"));
    setFixedSize(236, 71);
    auto* label = new QLabel(QStringLiteral("姓："), this);
    label->setGeometry(12, 8, 26, 24);
    box_ = new QLineEdit(this);
    box_->setAccessibleName(QStringLiteral("姓"));
    box_->setGeometry(40, 8, 184, 24);
    label->setBuddy(box_);
    find_ = new QPushButton(QStringLiteral("查找"), this);
    find_->setGeometry(62, 38, 76, 26);
    find_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("取消"), this);
    cancel_->setGeometry(148, 38, 76, 26);
    for (QPushButton* b : {find_, cancel_}) b->setAccessibleName(b->text());
    connect(find_, &QPushButton::clicked, this, &FindSurnameWindow::findClicked);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void FindSurnameWindow::findClicked() {
    if (box_->text().isEmpty()) {
        services_.inform(this, defaultBoxTitle(), storedText("tools.findSurnameEmpty"));
        return;
    }
    origin_.showAddress(findSurnameAddress(base_, toGbk(box_->text())));
    accept();
}

}  // namespace langhe::ui
