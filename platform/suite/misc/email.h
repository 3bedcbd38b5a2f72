#pragma once
// SENDEMAILMESSAGE: a new e-mail to the addressee in REPORTFILTER ("Email to "
// followed by "Name <address>" or by the bare address). With no mail
// transport the message is left as a draft .eml file, addressed from the
// signed-on user, in the folder "Outbox" of the company's data folder, where
// a mail program opens it for the user to write and send.

void SENDEMAILMESSAGE();
