#pragma once
#include <exception>

// The application-wide exception handler: turns every exception that no code handled into
// the program's fixed Portuguese messages (or into nothing, for a few internal errors).
// It never throws.
class TfrmAppException
{
public:
    void AppException(std::exception_ptr excecao);
};

// The one instance, created on first use.
TfrmAppException &frmAppException();
