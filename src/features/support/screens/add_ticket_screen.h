#pragma once
#include "features/support/domain/models/ticket_model.h"

#include <QPointer>
#include <QWidget>

class AddPictureTile;
class CustomAppBar;
class CustomButton;
class CustomTextFieldWidget;
class QLabel;
class QPushButton;
class QStackedWidget;
class SpinnerWidget;
class SquareGrid;
class SupportTicketController;

// A new ticket of one category: its priority, subject, description and pictures. The
// priority starts unchosen at each opening; the pictures are the controller's shared
// list. Submitting checks the subject, the description and the priority in that order;
// while the ticket is on its way only a spinner stands where the button was.
class AddTicketScreen final : public QWidget
{
    Q_OBJECT
public:
    AddTicketScreen(const TicketModel &ticketModel, int index, QWidget *parent = nullptr);

    // The type values sent, by category position.
    static QStringList typeValues();

    CustomAppBar *appBar() const { return m_appBar; }
    QPushButton *prioritySelector() const { return m_priority; }
    CustomTextFieldWidget *subjectField() const { return m_subject; }
    CustomTextFieldWidget *descriptionField() const { return m_description; }
    CustomButton *submitButton() const { return m_submit; }
    SpinnerWidget *sendingSpinner() const { return m_spinner; }
    SquareGrid *pictureGrid() const { return m_pictures; }
    AddPictureTile *addPictureCell() const;
    int index() const { return m_index; }

    void submit();
    void openPriorities();

protected:
    void changeEvent(QEvent *event) override;

private:
    void redraw();
    void retranslate();

    TicketModel m_ticketModel;
    int m_index;
    QPointer<SupportTicketController> m_controller;
    CustomAppBar *m_appBar;
    QLabel *m_categoryTitle;
    QPushButton *m_priority;
    CustomTextFieldWidget *m_subject;
    CustomTextFieldWidget *m_description;
    SquareGrid *m_pictures;
    QStackedWidget *m_bottom;
    CustomButton *m_submit;
    SpinnerWidget *m_spinner;
    QStringList m_shownPictures;
};
