#pragma once
// The balance runs of the duel benchmark (see AiDuels.cpp): --ai and --ai-aim.
namespace bench {
bool WantsAiRun(int argc, char** argv);
int RunAi(int argc, char** argv);
}  // namespace bench
