#pragma once
#include <memory>

class TFrmPrincipalRS;

// The start-up order once the application object exists: the data modules, then the
// database version gate. Returns the main window (not yet shown), which owns the data
// modules, or nullptr when the gate refused the database or the database could not be
// found; the connection is then closed.
std::unique_ptr<TFrmPrincipalRS> IniciaPrograma();

// The whole program: application, start-up, message loop.
int ExecutaPrograma(int argc, char **argv);
