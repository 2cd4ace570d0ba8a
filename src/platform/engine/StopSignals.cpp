#include "platform/engine/StopSignals.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>

namespace engine {

namespace {
volatile std::sig_atomic_t stopSignal = 0;
pthread_t mainThread;
int emptyInput = -1;

extern "C" void onStopSignal(int signal) {
  stopSignal = signal;
  // Any thread may receive it; the main thread's blocking read is the one to interrupt.
  // A build without threads has no other thread, and no pthread_kill.
#ifndef XIANTU_SINGLE_THREADED
  if (!pthread_equal(pthread_self(), mainThread)) pthread_kill(mainThread, signal);
#endif
  // A signal that lands between the script loop's check and its next read would leave that
  // read waiting for ever on a pipe: an empty input in its place ends the read at once.
  if (emptyInput >= 0) dup2(emptyInput, STDIN_FILENO);
}
}  // namespace

void StopSignals::install() {
  mainThread = pthread_self();
  if (emptyInput < 0) emptyInput = open("/dev/null", O_RDONLY | O_CLOEXEC);
  struct sigaction action {};
  action.sa_handler = &onStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a script read from a pipe returns at once
  for (const int signal : kSaving)
    sigaction(signal, &action, nullptr);
}

int StopSignals::requested() {
  return stopSignal;
}

void StopSignals::reset() {
  stopSignal = 0;
}

}  // namespace engine
