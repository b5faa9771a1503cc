# fourierlab: `make run` builds the program alone and starts it, `make test` runs every test (then again in a
# sanitizer build, with a bounded run of the fuzzers, and in a build with clang and libc++),
# `make soak` presses random keys for an hour, `make web` builds the browser page, `make deb`
# the Debian package and `make source-package` the Debian source package with what
# dpkg-buildpackage builds from it. All install the Debian packages they need first (with
# sudo when not root).

BUILD      ?= build
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=
SUDO       := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

BUILD_PACKAGES := build-essential cmake pkg-config libpng-dev zlib1g-dev libsdl2-dev
# The Debian package: dpkg-shlibdeps and dpkg-buildflags, and the file tool CPack needs to
# find the programs whose libraries go into Depends; debhelper for dpkg-buildpackage;
# gettext's msgfmt puts the translations into the desktop entry and the AppStream data.
# Its checks: lintian, the manual page's linter (and col), the desktop entry's and the
# AppStream metadata's validators.
PACKAGE_PACKAGES      := dpkg-dev file debhelper gettext
PACKAGE_TEST_PACKAGES := lintian mandoc bsdextrautils desktop-file-utils appstream
# The translations: gettext's msgfmt checks the PO files, msgmerge updates them and
# xgettext writes the desktop entry's template (make po).
TRANSLATION_PACKAGES := gettext
# The build with clang and libc++ builds googletest from googletest's source; xprop
# (x11-utils) reads the window's class and icon.
TEST_PACKAGES  := googletest libgtest-dev libbenchmark-dev clang-14 libclang-rt-14-dev libc++-dev libc++abi-dev \
                  xvfb xauth xdotool x11-apps x11-utils x11-xserver-utils python3 $(PACKAGE_PACKAGES) \
                  $(PACKAGE_TEST_PACKAGES) $(TRANSLATION_PACKAGES)

# The browser page: Debian's emscripten, whose JavaScript optimiser needs Debian's acorn
# on Node's module path; its test drives Debian's Chromium with playwright-core from npm.
WEB_BUILD         ?= build-web
WEB_PACKAGES      := emscripten node-acorn
WEB_TEST_PACKAGES := chromium
WEB_ENV           := NODE_PATH=/usr/share/nodejs

.PHONY: all run program test build packages test-packages web web-packages web-test-packages deb test-package clean \
        package-packages package-test-packages test-first-run source-package test-source-package \
        test-reproducible test-sanitize test-fuzz test-libcxx soak po

# The second build of the whole test suite: clang with AddressSanitizer and
# UndefinedBehaviorSanitizer, warnings as errors. Its fuzzers run for a bounded time in
# `make test` and for an hour in `make soak`.
SANITIZE_BUILD   ?= $(BUILD)-asan
SANITIZE_CXX     ?= clang++-14
KEY_FUZZ_SECONDS ?= 60
FUZZ_SECONDS     ?= 20
SOAK_SECONDS     ?= 3600
KEY_FUZZ_ARGS    ?=
FUZZ_TARGETS     := number_reader input_number number_text draw_text key_script command_line curve_sound window_keys tone_synth

all: build

# The translators' template po/fourierlab.pot, written anew from texts/german.texts and
# merged into every po/*.po: a changed German text turns its translations fuzzy, a new one
# comes in empty (shown in English until it is translated). Likewise the template of the
# desktop entry's and the AppStream data's texts, from their English in data/, merged into
# every po/desktop/*.po.
po: packages
	$(call install_missing,$(TRANSLATION_PACKAGES))
	cmake -S . -B $(BUILD) $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS) --target textc
	$(BUILD)/textc --template po/fourierlab.pot texts/german.texts
	sh tools/desktop_template.sh po/desktop/fourierlab-desktop.pot
	@for po in po/desktop/*.po; do \
	  msgmerge --quiet --update --previous --no-wrap --backup=off $$po po/desktop/fourierlab-desktop.pot || exit 1; \
	  msgfmt --check --statistics -o /dev/null $$po; \
	done
	@for po in po/*.po; do \
	  msgmerge --quiet --update --previous --no-wrap --backup=off $$po po/fourierlab.pot || exit 1; \
	  msgfmt --check --statistics -o /dev/null $$po; \
	done

# Installs the packages of $(1) that are missing.
define install_missing
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi
endef

packages:
	$(call install_missing,$(BUILD_PACKAGES))

test-packages: packages
	$(call install_missing,$(TEST_PACKAGES))

build: packages
	cmake -S . -B $(BUILD) $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)

web-packages:
	$(call install_missing,$(WEB_PACKAGES))

web: web-packages
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD)
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)
	@echo "The page: $(WEB_BUILD)/fourierlab.html"

# Node may come from elsewhere with its own npm; Debian's npm is installed only without one.
web-test-packages: web-packages
	$(call install_missing,$(WEB_TEST_PACKAGES))
	@command -v npm >/dev/null 2>&1 || { $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq nodejs npm; }
	@[ tests/web/node_modules/.package-lock.json -nt tests/web/package-lock.json ] || \
	  (cd tests/web && npm ci --no-audit --no-fund)

# The program and its window module only: no tests, fuzzers or benchmarks, no googletest.
program: packages
	cmake -S . -B $(BUILD) $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS) --target fourierlab

run: program
	./$(BUILD)/fourierlab

test: test-packages web-test-packages web
	cmake -S . -B $(BUILD) -DFOURIERLAB_WERROR=ON -DFOURIERLAB_WEB_PAGE=$(CURDIR)/$(WEB_BUILD)/fourierlab.html $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory test-first-run test-package test-reproducible test-source-package test-libcxx
	$(MAKE) --no-print-directory test-sanitize test-fuzz

test-sanitize: test-packages
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_CXX_COMPILER=$(SANITIZE_CXX) -DFOURIERLAB_SANITIZE=ON \
	  -DFOURIERLAB_WERROR=ON -DFOURIERLAB_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS)

# The third build of the tests: clang with LLVM's C++ library, libc++, as on macOS and the
# BSDs (no floating-point from_chars before libc++ 20), with googletest built from source,
# and the libraries' folder of Fedora (lib64), which its install test checks.
LIBCXX_BUILD ?= $(BUILD)-libcxx
LIBCXX_CXX   ?= clang++-14

test-libcxx: test-packages
	cmake -S . -B $(LIBCXX_BUILD) -DCMAKE_CXX_COMPILER=$(LIBCXX_CXX) -DCMAKE_CXX_FLAGS=-stdlib=libc++ \
	  -DFOURIERLAB_GTEST_SOURCE=/usr/src/googletest -DFOURIERLAB_WERROR=ON -DFOURIERLAB_BENCH=OFF \
	  -DFOURIERLAB_FUZZ=OFF -DCMAKE_INSTALL_LIBDIR=lib64 $(CMAKE_ARGS)
	cmake --build $(LIBCXX_BUILD) -j $(JOBS)
	cd $(LIBCXX_BUILD) && ctest --output-on-failure -j $(JOBS)

# Random keys for about a minute and, beside it, each libFuzzer target for FUZZ_SECONDS: they
# are independent processes, so they run at the same time. Inputs libFuzzer finds go to a
# scratch corpus in the build; a failing one is written there as crash-*: add it to
# fuzz/corpus/TARGET/ once the fault is fixed. Each one's log is in $(SANITIZE_BUILD)/fuzz/.
test-fuzz: test-sanitize
	@mkdir -p $(SANITIZE_BUILD)/fuzz; running=""; \
	$(SANITIZE_BUILD)/fuzz/key_fuzz --seconds $(KEY_FUZZ_SECONDS) --failure-dir $(SANITIZE_BUILD) $(KEY_FUZZ_ARGS) \
	  >$(SANITIZE_BUILD)/fuzz/key_fuzz.log 2>&1 & running="$$!:key_fuzz"; \
	echo "key_fuzz for $(KEY_FUZZ_SECONDS) s"; \
	for target in $(FUZZ_TARGETS); do \
	  [ -x $(SANITIZE_BUILD)/fuzz/fuzz_$$target ] || continue; \
	  echo "fuzz_$$target for $(FUZZ_SECONDS) s"; \
	  mkdir -p $(SANITIZE_BUILD)/fuzz/found/$$target; \
	  $(SANITIZE_BUILD)/fuzz/fuzz_$$target -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 \
	    -artifact_prefix=$(SANITIZE_BUILD)/fuzz/ $(SANITIZE_BUILD)/fuzz/found/$$target fuzz/corpus/$$target \
	    2>$(SANITIZE_BUILD)/fuzz/fuzz_$$target.log & running="$$running $$!:fuzz_$$target"; \
	done; \
	failed=0; for entry in $$running; do \
	  name=$${entry#*:}; \
	  if wait $${entry%%:*}; then \
	    if [ $$name = key_fuzz ]; then tail -n 3 $(SANITIZE_BUILD)/fuzz/key_fuzz.log; \
	    else echo "$$name: $$(grep -E '^(stat::number_of_executed_units|Done)' $(SANITIZE_BUILD)/fuzz/$$name.log | tail -n 1)"; fi; \
	  else \
	    echo "$$name FAILED:"; tail -n 40 $(SANITIZE_BUILD)/fuzz/$$name.log; failed=1; \
	  fi; \
	done; \
	exit $$failed

# An hour of random keys in the sanitizer build (SOAK_SECONDS to change it).
soak: test-packages
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_CXX_COMPILER=$(SANITIZE_CXX) -DFOURIERLAB_SANITIZE=ON \
	  -DFOURIERLAB_WERROR=ON -DFOURIERLAB_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS) --target key_fuzz
	$(SANITIZE_BUILD)/fuzz/key_fuzz --seconds $(SOAK_SECONDS) --failure-dir $(SANITIZE_BUILD) $(KEY_FUZZ_ARGS)

# The Debian package, made by CPack in a build of its own with Debian's build flags
# (hardening included) and without tests: $(DEB_BUILD)/fourierlab_VERSION-REVISION_ARCH.deb.
# Its files and archives carry the time of the newest entry of debian/changelog (or of
# SOURCE_DATE_EPOCH, when it is set), so two builds, from any folder, are the same bytes.
DEB_BUILD ?= $(BUILD)-deb
DEB_DATE   = $${SOURCE_DATE_EPOCH:-$$(dpkg-parsechangelog -l $(CURDIR)/debian/changelog -S Timestamp)}

package-packages: packages
	$(call install_missing,$(PACKAGE_PACKAGES))

package-test-packages: package-packages
	$(call install_missing,$(PACKAGE_TEST_PACKAGES))

deb: package-packages
	cmake -S . -B $(DEB_BUILD) -DCMAKE_INSTALL_PREFIX=/usr -DFOURIERLAB_DEB_FLAGS=ON -DFOURIERLAB_TESTS=OFF \
	  -DFOURIERLAB_BENCH=OFF -DFOURIERLAB_FUZZ=OFF $(CMAKE_ARGS)
	SOURCE_DATE_EPOCH=$(DEB_DATE) cmake --build $(DEB_BUILD) -j $(JOBS)
	cd $(DEB_BUILD) && SOURCE_DATE_EPOCH=$(DEB_DATE) cpack -G DEB
	@ls $(DEB_BUILD)/fourierlab_*.deb

# The source package and the packages dpkg-buildpackage -us -uc builds from it with
# debhelper's cmake build system (debian/): $(SOURCE_BUILD)/fourierlab_VERSION-REVISION.dsc,
# the .deb and its -dbgsym package. DEB_BUILD_OPTIONS (nostrip, noopt) is passed on.
SOURCE_BUILD ?= $(BUILD)-source

source-package: package-packages
	sh tools/source_package.sh $(SOURCE_BUILD) $(JOBS)

# lintian --pedantic on the source and binary packages, the compiler's flags, the
# debugging symbols, and the same files as in the package of `make deb`.
test-source-package: source-package deb package-test-packages
	sh tests/source_package_test.sh $(SOURCE_BUILD) $(DEB_BUILD)

# A second `make deb` from a copy of the source in another folder gives the same bytes.
test-reproducible: deb
	sh tests/reproducible_test.sh $(DEB_BUILD) $(JOBS)

# `make run` on a machine with only the build packages: the program alone builds without
# googletest and opens its window (on a virtual X server).
FIRST_RUN_BUILD ?= $(BUILD)-first-run

test-first-run: test-packages
	sh tests/first_run_test.sh $(FIRST_RUN_BUILD)

# Unpacks the package into a scratch folder (the machine is not changed), runs it, and
# checks it with lintian, the manual page's linter and the validators of the desktop
# entry and the AppStream metadata.
test-package: deb package-test-packages
	sh tests/package_test.sh $(DEB_BUILD)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(LIBCXX_BUILD) $(WEB_BUILD) $(DEB_BUILD) $(SOURCE_BUILD) $(FIRST_RUN_BUILD)
