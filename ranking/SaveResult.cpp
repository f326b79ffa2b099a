// SaveResult.cpp: a failure with its reason's text.
#include "ranking/SaveResult.h"

#include "ranking/PosixFile.h"

namespace zubi {

SaveResult SaveResult::Failed(std::string file, int error)
{
    return {false, std::move(file), ReasonText(error), error};
}

} // namespace zubi
