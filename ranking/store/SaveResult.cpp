// SaveResult.cpp: a failure with its reason's text.
#include "ranking/store/SaveResult.h"

#include "ranking/store/PosixFile.h"

namespace zubi {

SaveResult SaveResult::Done()
{
    return SaveResult{};
}

SaveResult SaveResult::Failed(std::string file, int error)
{
    SaveResult result;
    result.Saved = false;
    result.File = std::move(file);
    result.Reason = ReasonText(error);
    result.Error = error;
    return result;
}

} // namespace zubi
