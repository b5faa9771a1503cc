# fourierlab: `make run` starts the program, `make test` runs every test, `make web`
# builds the browser page. All install the Debian packages they need first (with sudo
# when not root).

BUILD      ?= build
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=
SUDO       := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

BUILD_PACKAGES := build-essential cmake pkg-config libpng-dev zlib1g-dev libsdl2-dev
TEST_PACKAGES  := googletest libgtest-dev libbenchmark-dev clang-14 libclang-rt-14-dev xvfb xauth xdotool x11-apps

# The browser page: Debian's emscripten, whose JavaScript optimiser needs Debian's acorn
# on Node's module path; its test drives Debian's Chromium with playwright-core from npm.
WEB_BUILD         ?= build-web
WEB_PACKAGES      := emscripten node-acorn
WEB_TEST_PACKAGES := chromium
WEB_ENV           := NODE_PATH=/usr/share/nodejs

.PHONY: all run test build packages test-packages web web-packages web-test-packages deb test-package clean

all: build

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

run: build
	./$(BUILD)/fourierlab

test: test-packages web-test-packages web
	cmake -S . -B $(BUILD) -DFOURIERLAB_WERROR=ON -DFOURIERLAB_WEB_PAGE=$(CURDIR)/$(WEB_BUILD)/fourierlab.html $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory test-package

# The Debian package, made by CPack: $(BUILD)/fourierlab_VERSION_ARCH.deb.
deb: build
	cd $(BUILD) && cpack -G DEB

# Unpacks the package into a scratch folder (the machine is not changed) and runs it.
test-package: deb
	sh tests/package_test.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(WEB_BUILD)
