// Loading a ".1" clipboard file: the base point and the group scales, then the body of the JWW
// family, whose first class declaration gives the version; bytes after the definitions are ignored.
#include "clipfile/jclfunit.h"

#include "foundation/UnitGval.h"
#include "jww/JwwObjectList.h"

#include <algorithm>

namespace karvo {

void TJcfData::ReadHeader(JwwArchiveReader& in) {
    ReadBasePointHead(in, BasePoint, LayerGroups);
}

void TJcfData::ReadEntityBase(JwwArchiveReader& in, TEntJwwBase& base) const {
    JwwBodyReadOptions options;
    options.Version = Version;
    JwwBodyReader(in, std::move(options)).ReadEntityBase(base);
}

bool TJcfData::LoadFromFile(const std::string& path) {
    return Load(path, -1);
}

bool TJcfData::LoadFromFileLimited(const std::string& path, int32_t limit) {
    return Load(path, std::max(limit, 0));
}

bool TJcfData::Load(const std::string& path, int32_t limit) {
    Clear();
    CurrentFilePath.clear(); // a clipboard file names no drawing folder
    const bool complete = ReadBasePointFile(
        path,
        [&](JwwArchiveReader& in) {
            ReadHeader(in);
            // Strings whole (control characters removed); image texts exactly as stored.
            JwwBodyReadOptions options;
            options.VersionFromFirstDeclaration = true;
            options.TagBudget = limit;
            JwwBodyReader reader(in, std::move(options));
            try {
                ReadBasePointBody(reader, *this, ObjectCount, BlockDefs, BlockDefCount);
            } catch (...) {
                Version = reader.Version();
                throw;
            }
            Version = reader.Version();
        },
        CharactersReplaced);
    FinishBasePointRead(*this);
    BuildBlockTree();
    return complete && !BlockTreeCut;
}

} // namespace karvo
