# fourierlab: `make run` starts the program, `make test` runs every test. Both install
# the Debian packages they need first (with sudo when not root).

BUILD      ?= build
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_ARGS ?=
SUDO       := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

BUILD_PACKAGES := build-essential cmake pkg-config libpng-dev zlib1g-dev libsdl2-dev
TEST_PACKAGES  := googletest libgtest-dev libbenchmark-dev clang-14 libclang-rt-14-dev xvfb xauth

.PHONY: all run test build packages test-packages clean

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

run: build
	./$(BUILD)/fourierlab

test: test-packages
	cmake -S . -B $(BUILD) -DFOURIERLAB_WERROR=ON $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)
