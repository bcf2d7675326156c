/* Starts a program and times it to the mapping of its first top-level window.
 *
 * Usage: first_map RSS_DELAY_MS TIMEOUT_MS PROGRAM [ARGS...]
 * Prints "MAP_MS CPU_MS RSS_KB": milliseconds from just before fork() to the MapNotify of the
 * first top-level window of the child on $DISPLAY; the processor time all the child's threads had
 * used by then (less disturbed by other load on the machine than the wall time); and the child's
 * VmRSS (kB) RSS_DELAY_MS after the start. The child is then killed. Exits 1 when no window was mapped within TIMEOUT_MS.
 *
 * Run it on a display of its own: a window mapped by another client is only told apart when it
 * carries _NET_WM_PID. */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <dirent.h>

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

/* 1: the window is the child's or says nothing of its owner; 0: another process's. */
static int window_of(Display* dpy, Window w, pid_t pid) {
    Atom pidAtom = XInternAtom(dpy, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = NULL;
    int mine = 1;
    if (XGetWindowProperty(dpy, w, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data != NULL && format == 32 && count == 1)
        mine = (pid_t)(*(unsigned long*)data) == pid;
    if (data != NULL) XFree(data);
    return mine;
}

static long rss_kb(pid_t pid) {
    char path[64];
    char line[256];
    long kb = -1;
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* f = fopen(path, "r");
    if (f == NULL) return -1;
    while (fgets(line, sizeof line, f) != NULL)
        if (strncmp(line, "VmRSS:", 6) == 0) {
            kb = strtol(line + 6, NULL, 10);
            break;
        }
    fclose(f);
    return kb;
}

/* Milliseconds on a processor, summed over the threads still running: /proc/PID/task/TID/schedstat. */
static double cpu_ms(pid_t pid) {
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
    DIR* dir = opendir(path);
    if (dir == NULL) return -1;
    double ns = 0;
    struct dirent* entry;
    while ((entry = readdir(dir)) != NULL) {
        if (entry->d_name[0] == '.') continue;
        char file[600];
        snprintf(file, sizeof file, "%s/%s/schedstat", path, entry->d_name);
        FILE* f = fopen(file, "r");
        if (f == NULL) continue;
        unsigned long long run = 0;
        if (fscanf(f, "%llu", &run) == 1) ns += (double)run;
        fclose(f);
    }
    closedir(dir);
    return ns / 1e6;
}

static void sleep_until(double t) {
    double left = t - now_ms();
    if (left <= 0) return;
    struct timespec ts = {(time_t)(left / 1000), (long)((left - (long)(left / 1000) * 1000) * 1e6)};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

static void stop_child(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, NULL, WNOHANG) == pid) return;
        nanosleep(&(struct timespec){0, 10000000L}, NULL);
    }
    kill(pid, SIGKILL);
    waitpid(pid, NULL, 0);
}

int main(int argc, char* argv[]) {
    if (argc < 4) {
        fprintf(stderr, "usage: first_map RSS_DELAY_MS TIMEOUT_MS PROGRAM [ARGS...]\n");
        return 2;
    }
    const double rssDelay = atof(argv[1]);
    const double timeout = atof(argv[2]);
    Display* dpy = XOpenDisplay(NULL);
    if (dpy == NULL) {
        fprintf(stderr, "first_map: cannot open the display\n");
        return 2;
    }
    Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    const double start = now_ms();
    pid_t pid = fork();
    if (pid < 0) {
        perror("first_map: fork");
        return 2;
    }
    if (pid == 0) {
        execvp(argv[3], argv + 3);
        perror("first_map: exec");
        _exit(127);
    }

    double mapped = -1;
    double cpu = -1;
    int exited = 0;
    while (mapped < 0) {
        while (XPending(dpy) > 0) {
            XEvent ev;
            XNextEvent(dpy, &ev);
            if (ev.type == MapNotify && ev.xmap.event == root && !ev.xmap.override_redirect &&
                window_of(dpy, ev.xmap.window, pid)) {
                mapped = now_ms();
                cpu = cpu_ms(pid);
                break;
            }
        }
        if (mapped >= 0) break;
        const double left = start + timeout - now_ms();
        if (left <= 0) break;
        if (waitpid(pid, NULL, WNOHANG) == pid) {
            exited = 1;
            break;
        }
        struct pollfd pfd = {ConnectionNumber(dpy), POLLIN, 0};
        poll(&pfd, 1, left < 50 ? (int)left + 1 : 50);
    }
    if (mapped < 0) {
        fprintf(stderr, "first_map: %s mapped no window\n", argv[3]);
        if (!exited) stop_child(pid);
        return 1;
    }
    sleep_until(start + rssDelay);
    const long kb = rss_kb(pid);
    printf("%.1f %.1f %ld\n", mapped - start, cpu, kb);
    stop_child(pid);
    XCloseDisplay(dpy);
    return 0;
}
