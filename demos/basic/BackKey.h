#pragma once
// Leaves the demo on the back key ("escape"), once more than a second has passed since the
// key last acted, as every screen of the collection does.
#include "ui/BackKey.h"

namespace BasicDemo {

class BackKey : public engine::QuitOnBackKey {};

}  // namespace BasicDemo
